#pragma once

#include <cstdint>
#include <string>

namespace viewer {

// The page number as the clip's three-character text: its decimal form cut to three
// characters and padded on the left with zeros, so 7 gives "007", 1234 "123", -5 "0-5".
std::string pageNumberText(std::int32_t pageNumber);

// The clip named on the command line, found without regard to letter case: a bare name
// ("sp1.avi") in the content root's "animation/" folder; a path relative to that folder
// ("../video/x.avi", as a lesson's link to a clip gives it); or a path from the content root
// ("video/x.avi"; one that names nothing there is still looked for below "animation/", as
// before). Backslashes separate folders too. Throws skin::Error for a name that would lead
// out of the content root (an absolute path, too many ".." parts): the viewer opens only the
// course's clips.
std::string clipFromArgument(const std::string& contentRoot, const std::string& argument);

// The clip of a lesson page: "animation/" + its number text + "a.avi".
std::string clipOfPage(const std::string& contentRoot, std::int32_t pageNumber);

// A clip name relative to the current directory that names no file there, taken below
// `fallbackRoot` when it lies there (found without regard to letter case); every other name,
// and one found nowhere, is kept as it is, so a missing clip is reported by its own name.
std::string clipOrFallback(const std::string& clip, const std::string& fallbackRoot);

}  // namespace viewer
