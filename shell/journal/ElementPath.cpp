#include "shell/journal/ElementPath.h"

namespace journal {

ElementPath::ElementPath(std::string_view element) {
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = element.find('.', start);
    parts_.emplace_back(element.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
}

bool ElementPath::is(std::size_t first, std::string_view rest) const { return first <= parts_.size() && from(first) == rest; }

std::optional<std::size_t> ElementPath::indexAt(std::size_t index) const {
  if (index >= parts_.size()) return std::nullopt;
  const std::string& part = parts_[index];
  if (part.empty() || part.size() > 6 || (part.size() > 1 && part[0] == '0')) return std::nullopt;
  for (const char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoul(part);
}

std::string ElementPath::from(std::size_t first) const {
  std::string joined;
  for (std::size_t index = first; index < parts_.size(); ++index) {
    if (index > first) joined += '.';
    joined += parts_[index];
  }
  return joined;
}

}  // namespace journal
