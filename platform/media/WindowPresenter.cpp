#include "platform/media/WindowPresenter.h"

#include "platform/media/XcbPixels.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstring>

namespace platform {

std::shared_ptr<WindowPresenter> WindowPresenter::forView(QWidget& view) {
  // Other platforms may answer for X too (the offscreen one has a display of its own).
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  QWidget* window = view.window();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !window || view.devicePixelRatioF() != 1.0) return nullptr;
  const auto id = static_cast<xcb_window_t>(window->winId());
  XcbReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  XcbReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
  if (!geometry || !attributes || !takesRgb32Rows(*xcb_get_setup(connection), attributes->visual, geometry->depth))
    return nullptr;
  return std::shared_ptr<WindowPresenter>(new WindowPresenter(connection, id, geometry->depth));
}

std::shared_ptr<WindowPresenter> WindowPresenter::forWindow(xcb_connection_t* connection, xcb_window_t window,
                                                            std::uint8_t depth) {
  return std::shared_ptr<WindowPresenter>(new WindowPresenter(connection, window, depth));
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
