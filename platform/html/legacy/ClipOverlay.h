#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace platform {

// Where a page's clip is seen: a child of the view over the element's box, as the old
// browser's media player was a window over the page. It shows the clip's pictures fitted in
// the box on black and, when the element asks for them, the player's controls along the
// bottom (play or pause, stop) in the skin's colours. Mouse input on it goes to the controls,
// never to the page below.
class ClipOverlay : public QWidget {
 public:
  static constexpr int controlsHeight = 24;

  ClipOverlay(QWidget& view, bool controls);

  // The part of the box pictures are shown in, in this widget's pixels.
  QRect pictureArea() const;
  // The picture to show; the memory it lies in stays valid until the next one is given.
  void showPicture(QImage picture);
  void showPlaying(bool playing);
  // Only the part of the box inside `visible` (this widget's pixels) is shown.
  void clipTo(const QRect& visible);

  void onPlayPause(std::function<void()> handler) { onPlayPause_ = std::move(handler); }
  void onStop(std::function<void()> handler) { onStop_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRect playPauseButton() const;
  QRect stopButton() const;
  void paintControls(class QPainter& painter);

  bool controls_;
  bool playing_ = false;
  QImage picture_;
  std::function<void()> onPlayPause_;
  std::function<void()> onStop_;
};

}  // namespace platform
