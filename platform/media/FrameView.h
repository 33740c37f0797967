#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/media/WindowPresenter.h"

namespace platform {

// Shows the clip's pictures inside the display panel. It covers only the rectangle of the
// picture, so the panel's own background stays visible around it, sits below the panel's
// other children, and lets every mouse event through to the panel.
class FrameView : public QWidget {
 public:
  // Made a child of `panel`, which owns it from then on.
  static QPointer<FrameView> attachTo(QWidget& panel, const QRect& area);

  ~FrameView() override;

  void showPicture(QImage picture);
  // What puts small pictures straight into the window for the device (see WindowPresenter);
  // null where they go through the window's backing store.
  const std::shared_ptr<WindowPresenter>& presenter() const { return presenter_; }
  std::uint64_t presentedDirectly() const { return presenter_ ? presenter_->presentedCount() : 0; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  explicit FrameView(QWidget& panel);
  // Tells the presenter where the view lies and whether it can be seen whole.
  void placePresenter();
  bool coveredBySibling() const;

  QImage picture_;
  std::shared_ptr<WindowPresenter> presenter_;
};

}  // namespace platform
