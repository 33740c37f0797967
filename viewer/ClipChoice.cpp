#include "viewer/ClipChoice.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "skin/Error.h"
#include "viewer/ContentLocation.h"

namespace viewer {

std::string pageNumberText(std::int32_t pageNumber) {
  std::string text = std::to_string(pageNumber).substr(0, 3);
  return std::string(3 - text.size(), '0') + text;
}

namespace {

// The parts of a path below the content root, ".." and "." taken away, from `start` on;
// nothing when the path leads out of the root.
std::optional<std::vector<std::string>> partsBelowRoot(std::vector<std::string> start, const std::string& path) {
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty() || part == ".") continue;
    if (part != "..") {
      start.push_back(part);
    } else if (start.empty()) {
      return std::nullopt;
    } else {
      start.pop_back();
    }
  }
  return start;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
  return path;
}

}  // namespace

std::string clipFromArgument(const std::string& contentRoot, const std::string& argument) {
  std::string path = argument;
  std::replace(path.begin(), path.end(), '\\', '/');
  const bool bareName = path.find('/') == std::string::npos;
  const bool fromAnimation = bareName || path.rfind("../", 0) == 0 || path.rfind("./", 0) == 0;
  const auto parts = path.empty() || path.front() == '/' ? std::nullopt
                                                         : partsBelowRoot(fromAnimation ? std::vector<std::string>{"animation"}
                                                                                        : std::vector<std::string>{},
                                                                          path);
  if (!parts || parts->empty()) throw skin::Error("Клип должен лежать в материалах курса: " + argument);
  const std::string clip = resolveBelow(contentRoot, joined(*parts));
  // A path from the root that names nothing there may be one below animation/, as before.
  std::error_code error;
  if (!fromAnimation && !std::filesystem::exists(clip, error)) {
    if (const auto older = partsBelowRoot({"animation"}, path)) {
      const std::string below = resolveBelow(contentRoot, joined(*older));
      if (std::filesystem::exists(below, error)) return below;
    }
  }
  return clip;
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
