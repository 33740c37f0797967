#include "platform/window/SurfaceWidget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/window/ControlPainter.h"
#include "platform/window/FontMapping.h"

namespace platform {

namespace {

skin::MouseButton buttonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return skin::MouseButton::Left;
    case Qt::RightButton: return skin::MouseButton::Right;
    case Qt::MiddleButton: return skin::MouseButton::Middle;
    default: return skin::MouseButton::None;
  }
}

bool leftHeld(const QMouseEvent& event) { return (event.buttons() & Qt::LeftButton) != 0; }

}  // namespace

SurfaceWidget::SurfaceWidget(skin::Form& form, const skin::Control* surface, QWidget* parent)
    : QWidget(parent), form_(form), surface_(surface) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  const auto background = surface_ && surface_->colour() ? colourFor(*surface_->colour()) : colourFor(skin::buttonFaceColour);
  painter.fillRect(rect(), background);
  ControlPainter controls(painter);
  if (surface_) controls.paintPanelCaption(*surface_);
  for (const auto& control : form_.controls()) {
    if (control->windowed() || control->parent() != surface_ || !control->visible()) continue;
    const skin::Rect r = control->rect();
    if (!event->region().intersects(QRect(r.left, r.top, r.width, r.height))) continue;
    controls.paint(*control);
  }
  if (const skin::Control* focused = form_.focus().current(); focused && !focused->windowed() && focused->parent() == surface_)
    controls.paintFocusRing(*focused);
}

skin::Point SurfaceWidget::windowPoint(const QMouseEvent& event) const {
  const QPoint global = event.globalPosition().toPoint();
  const QPoint origin = window()->geometry().topLeft();
  return {global.x() - origin.x(), global.y() - origin.y()};
}

// The dispatcher has just found the control under the pointer; its shape is taken from there
// rather than by a second search. A child (the lesson text, a link) may have given the window
// another pointer on the way, so the shape the window shows is compared, not the one this
// surface set last.
void SurfaceWidget::updateCursor() {
  const Qt::CursorShape shape = form_.pointer().cursor() == skin::Cursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor;
  const QWindow* native = window()->windowHandle();
  if (testAttribute(Qt::WA_SetCursor) && cursor().shape() == shape && native && native->cursor().shape() == shape) return;
  setCursor(shape);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
  const skin::Point point = windowPoint(*event);
  form_.pointer().pressed(point, buttonOf(event->button()), leftHeld(*event));
}

// A second press in quick succession is still a press for the skin.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
  const skin::Point point = windowPoint(*event);
  form_.pointer().moved(point, leftHeld(*event));
  updateCursor();
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
  const skin::Point point = windowPoint(*event);
  form_.pointer().released(point, buttonOf(event->button()), leftHeld(*event));
}

void SurfaceWidget::leaveEvent(QEvent*) { form_.pointer().left(); }

// A close asked for by the window system (a key of the desktop) closes the window the
// skin's way, so that a modal showing ends and the main window ends the program.
void SurfaceWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!surface_ && form_.isShown()) form_.close();
}

}  // namespace platform
