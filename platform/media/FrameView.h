#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace platform {

// Shows the clip's pictures inside the display panel. It covers only the rectangle of the
// picture, so the panel's own background stays visible around it, sits below the panel's
// other children, and lets every mouse event through to the panel.
class FrameView : public QWidget {
 public:
  // Made a child of `panel`, which owns it from then on.
  static QPointer<FrameView> attachTo(QWidget& panel, const QRect& area);

  void showPicture(QImage picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit FrameView(QWidget& panel);

  QImage picture_;
};

}  // namespace platform
