#include "shell/Credits.h"

#include <sstream>

#include "shell/ContentFile.h"
#include "skin/Error.h"

namespace shell {

namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

Credits parseCredits(const std::string& text) {
  Credits credits;
  std::istringstream lines(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') continue;
    const std::size_t colon = content.find(':');
    if (colon == std::string::npos) continue;
    const std::string value = trimmed(content.substr(colon + 1));
    if (!value.empty()) credits[trimmed(content.substr(0, colon))] = value;
  }
  return credits;
}

Credits readCredits(const std::string& contentRoot) {
  const auto text = readContentFile(contentRoot, "credits.txt", creditsLimit);
  return text ? parseCredits(*text) : Credits{};
}

std::optional<skin::Picture> readPhotograph(const std::string& contentRoot, const std::string& relativePath) {
  const auto bytes = readContentFile(contentRoot, relativePath, photographLimit);
  if (!bytes) return std::nullopt;
  try {
    return skin::decodePicture({reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()}, relativePath,
                               photographSide);
  } catch (const skin::Error&) {
    return std::nullopt;
  }
}

}  // namespace shell
