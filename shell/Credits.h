#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "skin/Picture.h"

namespace shell {

// The credits a course carries for the about window, read from "credits.txt" in the content
// root: UTF-8 lines of "key: text", "#" starting a comment. The keys are first-author,
// first-author-patronymic, second-author, second-author-patronymic, institution, years,
// first-author-photo and second-author-photo (photographs: 8-bit BMP files, their paths
// relative to the content root). A missing file or key leaves the window's own text.
using Credits = std::map<std::string, std::string>;

// The most the credits file and a photograph may hold, and a photograph's largest side.
constexpr std::size_t creditsLimit = 16 * 1024;
constexpr std::size_t photographLimit = 8 * 1024 * 1024;
constexpr int photographSide = 2048;

Credits parseCredits(const std::string& text);
// The credits of the course; none when "credits.txt" is not a regular file of the course of
// at most creditsLimit bytes (a FIFO, a device, a folder, a link out of the course).
Credits readCredits(const std::string& contentRoot);

// A photograph the credits name, decoded; nullopt, so that the silhouette stays, when it is
// not a regular file of the course of at most photographLimit bytes, or not a picture of at
// most photographSide x photographSide.
std::optional<skin::Picture> readPhotograph(const std::string& contentRoot, const std::string& relativePath);

}  // namespace shell
