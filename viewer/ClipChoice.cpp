#include "viewer/ClipChoice.h"

#include <filesystem>

#include "skin/Error.h"
#include "viewer/ContentLocation.h"

namespace viewer {

std::string pageNumberText(std::int32_t pageNumber) {
  std::string text = std::to_string(pageNumber).substr(0, 3);
  return std::string(3 - text.size(), '0') + text;
}

std::string clipFromArgument(const std::string& contentRoot, const std::string& argument) {
  bool leaves = !argument.empty() && argument.front() == '/';
  std::size_t start = 0;
  while (start <= argument.size() && !leaves) {
    std::size_t end = argument.find('/', start);
    if (end == std::string::npos) end = argument.size();
    leaves = argument.compare(start, end - start, "..") == 0 && end - start == 2;
    start = end + 1;
  }
  if (leaves) throw skin::Error("Клип должен лежать в папке animation курса: " + argument);
  return resolveBelow(contentRoot, "animation/" + argument);
}

std::string clipOfPage(const std::string& contentRoot, std::int32_t pageNumber) {
  return resolveBelow(contentRoot, "animation/" + pageNumberText(pageNumber) + "a.avi");
}

std::string clipOrFallback(const std::string& clip, const std::string& fallbackRoot) {
  std::error_code error;
  if (clip.empty() || fallbackRoot.empty() || clip.front() == '/' || std::filesystem::exists(clip, error)) return clip;
  const std::string fallback = resolveBelow(fallbackRoot, clip);
  return std::filesystem::exists(fallback, error) ? fallback : clip;
}

}  // namespace viewer
