#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media/WindowPresenter.h"

namespace platform::page_player {

// Where the player shows its clip: an X window of its own inside the shell's window, over the
// element's box, as the old browser's media player was a window over the page. The player
// draws each picture there itself, fitted into the box on black, with the player's controls
// along the bottom (play or pause, stop) in the skin's colours when the element asks for them,
// so that the shell does nothing for a picture. While the picture fits the box unscaled, the
// playback puts each one into the box's window from its own thread (presenter()), so that the
// player's main thread sleeps while the clip plays. The shell says where the box lies and
// which part of it can be seen.
class ClipWindow {
 public:
  static constexpr int controlsHeight = 24;
  enum class Press { PlayPause, Stop, LeaveFullScreen };

  // Nothing when the display or the shell's window cannot be reached, or its pixels are not
  // of a kind drawn here; the clip is then only heard.
  static std::unique_ptr<ClipWindow> open(std::uint32_t parentWindow, bool controls);
  ~ClipWindow();
  ClipWindow(const ClipWindow&) = delete;
  ClipWindow& operator=(const ClipWindow&) = delete;

  // The descriptor to watch for the window's events.
  int descriptor() const;

  // `visible`: the part of the shell's window (in its pixels) the box is seen in, empty when
  // none is; `box`: the element's whole box there.
  void place(const QRect& visible, const QRect& box);
  // The parts of the seen part (relative to it) that nothing of the shell's covers.
  void shape(const std::vector<QRect>& uncovered);
  // The part of the box pictures are shown in; empty while none can be seen.
  QSize pictureArea() const;
  void showPicture(QImage picture);
  const std::shared_ptr<WindowPresenter>& presenter() const { return presenter_; }
  // Whether a picture has been shown at all.
  bool hasPicture() const;
  void showPlaying(bool playing);
  // A page's script asks for the whole screen (the newer player's fullScreen): the clip is
  // shown on black over everything, until it is asked back or the student presses Escape.
  void setFullScreen(bool fullScreen);
  bool fullScreen() const { return fullScreen_ != XCB_NONE; }
  // The controls pressed since the last call; exposed parts are drawn again meanwhile.
  std::vector<Press> takeEvents();

 private:
  ClipWindow(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t context, std::uint32_t alpha,
             bool controls, xcb_visualid_t visual, std::uint8_t depth);
  void openFullScreen();
  void closeFullScreen();
  xcb_keycode_t escapeKey() const;

  QRect boxInWindow() const;
  QRect pictureRect() const;
  QRect playPauseButton() const;
  QRect stopButton() const;
  void draw();
  void fill(const QRect& rect, std::uint32_t colour);
  void drawPicture(const QRect& area);
  void drawControls();
  void placePresenter();

  xcb_connection_t* connection_;
  xcb_window_t window_;  // where the clip is drawn: the box's window, or the whole screen's
  xcb_window_t boxWindow_;
  xcb_window_t fullScreen_ = XCB_NONE;
  xcb_visualid_t visual_;
  std::uint8_t depth_;
  xcb_gcontext_t context_;
  std::uint32_t alpha_;  // the pixel bits that must be set for an opaque pixel
  bool controls_;
  bool mapped_ = false;
  bool playing_ = false;
  QRect visible_;
  QRect box_;
  // Where the shell put the box while the clip had the whole screen.
  QRect boxVisible_;
  QRect boxPlace_;
  bool boxMapped_ = false;
  xcb_keycode_t escape_ = 0;
  QImage picture_;  // the latest picture handed to showPicture
  std::shared_ptr<WindowPresenter> presenter_;
};

}  // namespace platform::page_player
