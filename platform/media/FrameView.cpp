#include "platform/media/FrameView.h"

#include <QPainter>

namespace platform {

QPointer<FrameView> FrameView::attachTo(QWidget& panel, const QRect& area) {
  QPointer<FrameView> view = new FrameView(panel);  // owned by the panel as its child
  view->setGeometry(area);
  view->lower();
  view->show();
  return view;
}

FrameView::FrameView(QWidget& panel) : QWidget(&panel) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void FrameView::showPicture(QImage picture) {
  picture_ = std::move(picture);
  // A picture covers the whole view: the panel and the window beneath need not be drawn
  // again for every frame (the about window's emblem redrew them 25 times a second).
  setAttribute(Qt::WA_OpaquePaintEvent, !picture_.isNull() && !picture_.hasAlphaChannel());
  update();
}

void FrameView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  // Pictures are converted at the size shown; one converted before the size changed is scaled.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, picture_.size() != size());
  painter.drawImage(rect(), picture_);
}

}  // namespace platform
