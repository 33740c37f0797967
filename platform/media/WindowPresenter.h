#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

// Puts a small clip's pictures straight into the X window that shows them, from the playback
// device's own thread. Through the window's backing store every frame would cost the
// interface thread a wake-up to paint it and a round trip to the X server (the shared memory
// a picture was drawn from must be free before the next is drawn there): the about window's
// emblem woke the shell over a hundred times a second. Here the device's one wake-up a frame
// is all.
//
// Only where that shows what the backing store would: on X, unscaled, in a window of the
// server's own visual, for a picture of at most 320 x 240 that nothing else covers. The view
// paints the last picture itself whenever the window is painted.
class WindowPresenter {
 public:
  static constexpr int largestWidth = 320;
  static constexpr int largestHeight = 240;

  // Null where pictures cannot be put into the view's window directly.
  static std::shared_ptr<WindowPresenter> forView(QWidget& view);
  // For a window of the caller's own on `connection`, whose pixels take RGB32 rows as they are.
  static std::shared_ptr<WindowPresenter> forWindow(xcb_connection_t* connection, xcb_window_t window,
                                                    std::uint8_t depth);
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // From the interface thread: where the view lies in its window, and whether it can be seen
  // there whole.
  void place(const QRect& inWindow, bool seen);

  // From the device's thread: puts the picture into the window and keeps it as the last one;
  // false when it cannot be put (not seen, not its size, with transparency).
  bool present(const QImage& picture);
  // Keeps a picture the view was handed the usual way as the last one.
  void remember(const QImage& picture);
  QImage lastPicture() const;
  std::uint64_t presentedCount() const;

 private:
  WindowPresenter(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth);

  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_gcontext_t context_;
  std::uint8_t depth_;

  mutable std::mutex mutex_;
  QRect place_;
  bool seen_ = false;
  QImage last_;
  std::uint64_t presented_ = 0;
  std::vector<std::uint8_t> lines_;  // a padded picture's lines, one after another
};

}  // namespace platform
