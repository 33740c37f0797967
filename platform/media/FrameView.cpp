#include "platform/media/FrameView.h"

#include <QEvent>
#include <QPainter>

namespace platform {

QPointer<FrameView> FrameView::attachTo(QWidget& panel, const QRect& area) {
  QPointer<FrameView> view = new FrameView(panel);  // owned by the panel as its child
  view->setGeometry(area);
  view->lower();
  view->show();
  view->presenter_ = WindowPresenter::forView(*view);
  view->placePresenter();
  return view;
}

FrameView::FrameView(QWidget& panel) : QWidget(&panel) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

FrameView::~FrameView() {
  if (presenter_) presenter_->place({}, false);
}

// A window or panel shown or hidden sends these to each of its visible children.
bool FrameView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
      placePresenter();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void FrameView::placePresenter() {
  if (!presenter_) return;
  presenter_->place(QRect(mapTo(window(), QPoint(0, 0)), size()), isVisible() && !coveredBySibling());
}

// The panel's other children lie above the view; where one of them covers it, the pictures
// go through the backing store, which draws them beneath it.
bool FrameView::coveredBySibling() const {
  for (const QObject* child : parentWidget()->children()) {
    const auto* sibling = qobject_cast<const QWidget*>(child);
    if (sibling && sibling != this && sibling->isVisible() && sibling->geometry().intersects(geometry())) return true;
  }
  return false;
}

void FrameView::showPicture(QImage picture) {
  if (presenter_) presenter_->remember(picture);
  picture_ = std::move(picture);
  // A picture covers the whole view: the panel and the window beneath need not be drawn
  // again for every frame (the about window's emblem redrew them 25 times a second).
  setAttribute(Qt::WA_OpaquePaintEvent, !picture_.isNull() && !picture_.hasAlphaChannel());
  update();
}

// The last picture put into the window directly, or else the last one handed over.
void FrameView::paintEvent(QPaintEvent*) {
  if (presenter_) picture_ = presenter_->lastPicture();
  if (picture_.isNull()) return;
  QPainter painter(this);
  // Pictures are converted at the size shown; one converted before the size changed is scaled.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, picture_.size() != size());
  painter.drawImage(rect(), picture_);
}

}  // namespace platform
