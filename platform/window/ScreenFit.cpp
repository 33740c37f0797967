#include "platform/window/ScreenFit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

struct Area {
  int left = 0, top = 0, width = 0, height = 0;
  bool contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
  Area intersected(const Area& other) const {
    const int l = std::max(left, other.left), t = std::max(top, other.top);
    const int r = std::min(left + width, other.left + other.width), b = std::min(top + height, other.top + other.height);
    return r > l && b > t ? Area{l, t, r - l, b - t} : Area{};
  }
};

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

// What the X server tells of the desktop before Qt connects: the scale of its fonts
// (Xft.dpi, which Qt scales windows by), the screens, the pointer and the part of the
// screens the panels leave free.
class DesktopProbe {
 public:
  DesktopProbe() : connection_(xcb_connect(nullptr, &screenNumber_)) {
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; screens.rem && i < screenNumber_; ++i) xcb_screen_next(&screens);
    if (screens.rem) screen_ = screens.data;
  }
  ~DesktopProbe() { xcb_disconnect(connection_); }
  DesktopProbe(const DesktopProbe&) = delete;
  DesktopProbe& operator=(const DesktopProbe&) = delete;

  bool connected() const { return screen_ != nullptr; }

  // The dots per inch the desktop sets for its fonts, 0 where it sets none.
  double fontDpi() const {
    const std::string resources = property(XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING);
    const std::string_view key = "Xft.dpi:";
    for (std::size_t at = resources.find(key); at != std::string::npos; at = resources.find(key, at + 1)) {
      if (at != 0 && resources[at - 1] != '\n') continue;
      return std::atof(resources.c_str() + at + key.size());
    }
    return 0;
  }

  // The free part of the screen the pointer is on, in device pixels.
  Area availableArea() const {
    const Area screen = pointerScreen();
    const std::string workarea = property(atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    const std::string desktop = property(atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    std::uint32_t current = 0;
    if (desktop.size() >= 4) std::memcpy(&current, desktop.data(), 4);
    if (workarea.size() < (current + 1) * 16) return screen;
    std::uint32_t values[4];
    std::memcpy(values, workarea.data() + current * 16, sizeof values);
    const Area free = screen.intersected(
        {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]), static_cast<int>(values[3])});
    return free.width > 0 ? free : screen;
  }

 private:
  Area pointerScreen() const {
    Area whole{0, 0, screen_->width_in_pixels, screen_->height_in_pixels};
    auto pointer = own(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, screen_->root), nullptr));
    auto monitors =
        own(xcb_randr_get_monitors_reply(connection_, xcb_randr_get_monitors(connection_, screen_->root, 1), nullptr));
    if (!monitors) return whole;
    std::optional<Area> first;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
      const Area monitor{it.data->x, it.data->y, it.data->width, it.data->height};
      if (!first) first = monitor;
      if (pointer && monitor.contains(pointer->root_x, pointer->root_y)) return monitor;
    }
    return first.value_or(whole);
  }

  xcb_atom_t atom(const char* name) const {
    auto reply = own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
  }

  std::string property(xcb_atom_t name, xcb_atom_t type) const {
    if (name == XCB_ATOM_NONE) return {};
    auto reply = own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, screen_->root, name, type, 0, 1 << 16), nullptr));
    if (!reply) return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  }

  int screenNumber_ = 0;
  xcb_connection_t* connection_;
  xcb_screen_t* screen_ = nullptr;
};

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

double fittingScale(skin::Size window, double desktopScale, skin::Size available) {
  const auto fits = [&](double scale) {
    return std::ceil(window.width * scale) <= available.width && std::ceil(window.height * scale) <= available.height;
  };
  if (desktopScale <= 1.0 || fits(desktopScale)) return desktopScale;
  for (double scale = std::floor(desktopScale * 4 - 1e-9) / 4; scale > 1.0; scale -= 0.25)
    if (fits(scale)) return scale;
  return 1.0;
}

ScreenFit::ScreenFit(skin::Size window) {
  // A scale set screen by screen, or rounded by a rule of the student's, is left as it is.
  if (environment("QT_SCREEN_SCALE_FACTORS") || environment("QT_SCALE_FACTOR_ROUNDING_POLICY")) return;
  if (window.width <= 0 || window.height <= 0) return;
  const std::optional<std::string> platformName = environment("QT_QPA_PLATFORM");
  if (platformName && *platformName != "xcb") return;
  const DesktopProbe desktop;
  if (!desktop.connected()) return;
  chosenFactor_ = environment("QT_SCALE_FACTOR");
  const double chosen = chosenFactor_ ? std::atof(chosenFactor_->c_str()) : 1.0;
  if (chosen <= 0) return;
  const bool fontScaling = environment("QT_ENABLE_HIGHDPI_SCALING").value_or("1") != "0";
  const double dpi = desktop.fontDpi();
  const double fontScale = fontScaling && dpi > 0 ? dpi / 96.0 : 1.0;
  const double desktopScale = chosen * fontScale;
  const Area free = desktop.availableArea();
  const double scale = fittingScale(window, desktopScale, {free.width, free.height});
  if (scale == desktopScale) return;
  char factor[32] = {};
  std::to_chars(factor, factor + sizeof factor - 1, scale / fontScale);
  setenv("QT_SCALE_FACTOR", factor, 1);
  replaced_ = true;
}

void ScreenFit::applied() {
  if (!replaced_) return;
  if (chosenFactor_) setenv("QT_SCALE_FACTOR", chosenFactor_->c_str(), 1);
  else unsetenv("QT_SCALE_FACTOR");
  replaced_ = false;
}

}  // namespace platform
