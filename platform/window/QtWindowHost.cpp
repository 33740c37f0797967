#include "platform/window/QtWindowHost.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include "platform/window/FontMapping.h"
#include "platform/window/QtDesktop.h"
#include "platform/window/RegionConversion.h"
#include "platform/window/SurfaceAccessible.h"
#include "platform/window/WindowPlacement.h"

namespace platform {

QtWindowHost::QtWindowHost(QtDesktop& desktop, skin::Form& form, QWidget* transientParent)
    : desktop_(desktop), form_(form), window_(std::make_unique<SurfaceWidget>(form, nullptr, transientParent)) {
  // A window with a parent is a dialog of the main window, transient for it, so that the
  // desktop shows one entry for the application.
  window_->setWindowFlags((transientParent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint);
  window_->setWindowTitle(QString::fromStdString(desktop_.applicationTitle()));
  window_->setObjectName(QString::fromStdString(form.name()));
  window_->setFixedSize(form.clientSize().width, form.clientSize().height);
  window_->move(form.initialPosition().x, form.initialPosition().y);
  // Every window after the main one is only ever shown modally, and modality must be
  // set before a window is first shown.
  if (transientParent) window_->setWindowModality(Qt::ApplicationModal);
  for (const auto& control : form.controls())
    if (control->windowed()) windowed_[control.get()] = createWindowed(*control);
  keyboard_ = std::make_unique<KeyboardInput>(form, *this);
  // A screen reader sees the skin's own controls and hears the status line change.
  SurfaceAccessible::installFactory();
  form.addCaptionListener([this](skin::Control& control) { announceCaption(*window_, control); });
}

QtWindowHost::~QtWindowHost() = default;

QWidget* QtWindowHost::createWindowed(skin::Control& control) {
  QWidget* parent = control.parent() ? windowed_.at(control.parent()) : window_.get();
  QWidget* widget = nullptr;
  if (control.kind() == skin::ControlKind::Panel) {
    widget = new SurfaceWidget(form_, &control, parent);  // owned by its Qt parent
  } else if (const WindowedControlFactory* factory = desktop_.factoryFor(control.kind())) {
    widget = (*factory)(control, parent);
  }
  if (!widget) widget = new QWidget(parent);  // a kind this program does not carry: an empty place
  widget->setObjectName(QString::fromStdString(control.name()));
  const skin::Rect r = control.rect();
  widget->setGeometry(r.left, r.top, r.width, r.height);
  widget->setVisible(control.visible() && control.kind() != skin::ControlKind::MediaPlayer);
  widget->raise();
  return widget;
}

QWidget* QtWindowHost::widgetFor(const skin::Control& control) const {
  const auto found = windowed_.find(&control);
  return found == windowed_.end() ? nullptr : found->second;
}

void QtWindowHost::applyOutline(const skin::Region& outline) { window_->setMask(regionFor(outline)); }

void QtWindowHost::applyControlOutline(skin::Control& control, const skin::Region& outline) {
  if (QWidget* widget = widgetFor(control)) widget->setMask(regionFor(outline));
}

void QtWindowHost::repaint(const skin::Control* surface, skin::Rect area) {
  QWidget* widget = surface ? widgetFor(*surface) : window_.get();
  if (widget && !area.empty()) widget->update(area.left, area.top, area.width, area.height);
}

void QtWindowHost::windowedVisibilityChanged(skin::Control& control) {
  if (QWidget* widget = widgetFor(control); widget && control.kind() != skin::ControlKind::MediaPlayer)
    widget->setVisible(control.visible());
}

skin::Size QtWindowHost::measureText(const skin::TextStyle& style, const std::string& text) const {
  const QFontMetrics metrics(fontFor(style.font));
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

skin::Point QtWindowHost::position() const { return {window_->x(), window_->y()}; }

void QtWindowHost::moveTo(skin::Point topLeft) { window_->move(topLeft.x, topLeft.y); }

void QtWindowHost::show() {
  if (!placed_) placeOnPointerScreen();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

// The layout's place is taken on the screen the pointer is on, once, before the first showing;
// afterwards the window stays where the user dragged it.
void QtWindowHost::placeOnPointerScreen() {
  placed_ = true;
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const skin::Point place = form_.initialPosition();
  window_->move(placeOnScreen({place.x, place.y}, window_->size(), screen->geometry(), screen->availableGeometry(),
                             screen->devicePixelRatio()));
}

void QtWindowHost::hide() { window_->hide(); }

void QtWindowHost::runModal() {
  if (desktop_.quitRequested()) return;
  QEventLoop loop;
  modalLoops_.push_back(&loop);
  loop.exec();
  modalLoops_.pop_back();
}

void QtWindowHost::endModal() {
  if (!modalLoops_.empty()) modalLoops_.back()->quit();
}

}  // namespace platform
