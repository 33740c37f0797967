#pragma once

#include <cstddef>

// How much a page may keep in one attempt: the smallest maxima the interface's editions
// guarantee, so that a page's flood of calls gives a bounded journal.
namespace journal::bounds {

constexpr std::size_t mostInteractions = 250;
constexpr std::size_t mostCorrectResponses = 10;
constexpr std::size_t suspendData2004 = 64000;
constexpr std::size_t suspendData12 = 4096;
constexpr std::size_t location2004 = 1000;
constexpr std::size_t location12 = 255;
constexpr std::size_t description = 250;
constexpr std::size_t response = 4000;
constexpr std::size_t response12 = 255;

}  // namespace journal::bounds
