#pragma once

#include <map>
#include <string>

namespace shell {

// The credits a course carries for the about window, read from "credits.txt" in the content
// root: UTF-8 lines of "key: text", "#" starting a comment. The keys are first-author,
// first-author-patronymic, second-author, second-author-patronymic, institution, years,
// first-author-photo and second-author-photo (photographs: 8-bit BMP files, their paths
// relative to the content root). A missing file or key leaves the window's own text.
using Credits = std::map<std::string, std::string>;

Credits parseCredits(const std::string& text);
Credits readCredits(const std::string& contentRoot);

}  // namespace shell
