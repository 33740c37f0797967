#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform {

// A reply of the X server, freed as xcb asks.
template <typename Reply>
struct FreeXcbReply {
  void operator()(Reply* reply) const { std::free(reply); }
};
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, FreeXcbReply<Reply>>;

// Whether a window of this visual and depth takes the rows of a QImage::Format_RGB32 (or
// ARGB32) picture as they are: true colour, 32 bits a pixel, red, green and blue in the usual
// bytes, least significant byte first. Every desktop of this system has such windows.
bool takesRgb32Rows(const xcb_setup_t& setup, xcb_visualid_t visual, std::uint8_t depth);

}  // namespace platform
