#include "platform/media/WindowPresenter.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The visual of the window, when it is true colour with the red, green and blue bytes of a
// 32-bit pixel in the order of a QImage::Format_RGB32 picture.
bool takesRgb32(const xcb_setup_t& setup, xcb_visualid_t visual, std::uint8_t depth) {
  if (setup.image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool thirtyTwoBits = false;
  for (auto format = xcb_setup_pixmap_formats_iterator(&setup); format.rem; xcb_format_next(&format))
    if (format.data->depth == depth) thirtyTwoBits = format.data->bits_per_pixel == 32;
  if (!thirtyTwoBits) return false;
  for (auto screen = xcb_setup_roots_iterator(&setup); screen.rem; xcb_screen_next(&screen))
    for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem; xcb_depth_next(&depths))
      for (auto type = xcb_depth_visuals_iterator(depths.data); type.rem; xcb_visualtype_next(&type))
        if (type.data->visual_id == visual)
          return type.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && type.data->red_mask == 0xff0000 &&
                 type.data->green_mask == 0xff00 && type.data->blue_mask == 0xff;
  return false;
}

}  // namespace

std::shared_ptr<WindowPresenter> WindowPresenter::forView(QWidget& view) {
  // Other platforms may answer for X too (the offscreen one has a display of its own).
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  QWidget* window = view.window();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !window || view.devicePixelRatioF() != 1.0) return nullptr;
  const auto id = static_cast<xcb_window_t>(window->winId());
  ReplyPointer<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
  ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
  if (!geometry || !attributes || !takesRgb32(*xcb_get_setup(connection), attributes->visual, geometry->depth))
    return nullptr;
  return std::shared_ptr<WindowPresenter>(new WindowPresenter(connection, id, geometry->depth));
}

WindowPresenter::WindowPresenter(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth)
    : connection_(connection), window_(window), context_(xcb_generate_id(connection)), depth_(depth) {
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection_, context_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

WindowPresenter::~WindowPresenter() {
  xcb_free_gc(connection_, context_);
  xcb_flush(connection_);
}

void WindowPresenter::place(const QRect& inWindow, bool seen) {
  std::lock_guard lock(mutex_);
  place_ = inWindow;
  seen_ = seen;
}

bool WindowPresenter::present(const QImage& picture) {
  std::lock_guard lock(mutex_);
  if (!seen_ || picture.size() != place_.size() || picture.format() != QImage::Format_RGB32 ||
      picture.width() > largestWidth || picture.height() > largestHeight)
    return false;
  // The server takes the lines of 32-bit pixels one after another; the picture's own lines
  // may be padded further.
  const std::size_t line = static_cast<std::size_t>(picture.width()) * 4;
  const std::uint8_t* pixels = picture.constBits();
  if (static_cast<std::size_t>(picture.bytesPerLine()) != line) {
    lines_.resize(line * static_cast<std::size_t>(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
      std::memcpy(lines_.data() + line * static_cast<std::size_t>(y), picture.constScanLine(y), line);
    pixels = lines_.data();
  }
  xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, context_, static_cast<std::uint16_t>(picture.width()),
                static_cast<std::uint16_t>(picture.height()), static_cast<std::int16_t>(place_.x()),
                static_cast<std::int16_t>(place_.y()), 0, depth_,
                static_cast<std::uint32_t>(line * static_cast<std::size_t>(picture.height())), pixels);
  xcb_flush(connection_);
  last_ = picture;
  ++presented_;
  return true;
}

void WindowPresenter::remember(const QImage& picture) {
  std::lock_guard lock(mutex_);
  last_ = picture;
}

QImage WindowPresenter::lastPicture() const {
  std::lock_guard lock(mutex_);
  return last_;
}

std::uint64_t WindowPresenter::presentedCount() const {
  std::lock_guard lock(mutex_);
  return presented_;
}

}  // namespace platform
