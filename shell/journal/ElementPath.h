#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

// A data model element's name taken apart at its dots: "cmi.interactions.3.result" is
// cmi / interactions / 3 / result.
class ElementPath {
 public:
  explicit ElementPath(std::string_view element);

  std::size_t size() const { return parts_.size(); }
  const std::string& operator[](std::size_t index) const { return parts_[index]; }
  // Whether the parts from `first` on spell `rest` ("score.raw").
  bool is(std::size_t first, std::string_view rest) const;
  // The part at `index` as an array's index: digits only, no sign, no leading zero.
  std::optional<std::size_t> indexAt(std::size_t index) const;
  // The parts from `first` on, joined again.
  std::string from(std::size_t first) const;

 private:
  std::vector<std::string> parts_;
};

}  // namespace journal
