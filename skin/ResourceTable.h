#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace skin {

// The layout and picture files a program carries inside itself, by file name.
class ResourceTable {
 public:
  using Bytes = std::span<const unsigned char>;

  ResourceTable() = default;
  ResourceTable(std::initializer_list<std::pair<const std::string, Bytes>> entries) : entries_(entries) {}

  const Bytes* find(std::string_view name) const {
    const auto found = entries_.find(std::string(name));
    return found == entries_.end() ? nullptr : &found->second;
  }
  void add(const std::string& name, Bytes bytes) { entries_[name] = bytes; }

 private:
  std::map<std::string, Bytes> entries_;
};

}  // namespace skin
