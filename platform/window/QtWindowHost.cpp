#include "platform/window/QtWindowHost.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "platform/window/Announcement.h"
#include "platform/window/FontMapping.h"
#include "platform/window/QtDesktop.h"
#include "platform/window/RegionConversion.h"
#include "platform/window/SurfaceAccessible.h"
#include "platform/window/WindowPlacement.h"

namespace platform {

QtWindowHost::QtWindowHost(QtDesktop& desktop, skin::Form& form, QWidget* transientParent)
    : desktop_(desktop), form_(form), window_(std::make_unique<SurfaceWidget>(form, nullptr, transientParent)) {
  // A screen reader sees the skin's own controls and hears the status line change; the
  // window's interface is made as soon as it is named, so this comes first.
  SurfaceAccessible::installFactory();
  // A window with a parent is a dialog of the main window, transient for it, so that the
  // desktop shows one entry for the application.
  window_->setWindowFlags((transientParent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint);
  nameWindow(transientParent != nullptr);
  window_->setObjectName(QString::fromStdString(form.name()));
  window_->setFixedSize(form.clientSize().width, form.clientSize().height);
  window_->move(form.initialPosition().x, form.initialPosition().y);
  // Every window after the main one is only ever shown modally, and modality must be
  // set before a window is first shown.
  if (transientParent) window_->setWindowModality(Qt::ApplicationModal);
  for (const auto& control : form.controls())
    if (control->windowed()) windowed_[control.get()] = createWindowed(*control);
  keyboard_ = std::make_unique<KeyboardInput>(form, *this);
  form.addCaptionListener([this](skin::Control& control) { captionChanged(control); });
}

void QtWindowHost::captionChanged(skin::Control& control) {
  announceCaption(*window_, control);
  if (control.name() == "heading") nameWindow(window_->windowType() == Qt::Dialog);
  if (!control.announced() || control.caption().empty()) return;
  // The labels one action changes are said together, in layout order, once it is over.
  if (announcements_.empty())
    QMetaObject::invokeMethod(window_.get(), [this] { sayAnnouncements(); }, Qt::QueuedConnection);
  if (std::find(announcements_.begin(), announcements_.end(), &control) == announcements_.end())
    announcements_.push_back(&control);
}

void QtWindowHost::sayAnnouncements() {
  QStringList texts;
  for (const auto& control : form_.controls())
    if (std::find(announcements_.begin(), announcements_.end(), control.get()) != announcements_.end())
      texts << QString::fromStdString(control->caption());
  announcements_.clear();
  announce(*window_, texts.join(QStringLiteral(". ")));
}

QtWindowHost::~QtWindowHost() = default;

namespace {

// The caption painted in a window's title bar, by the label every layout calls "heading",
// without the full stop the main window's carries.
QString headingOf(const skin::Form& form) {
  for (const auto& control : form.controls()) {
    if (control->name() != "heading" || control->kind() != skin::ControlKind::Label) continue;
    QString caption = QString::fromStdString(control->caption()).trimmed();
    if (caption.endsWith(u'.')) caption.chop(1);
    return caption;
  }
  return {};
}

}  // namespace

// A main window's title captions the application's one taskbar entry, so it is the
// application's title; a dialog of it has no entry of its own and is listed by the window
// manager (Alt+Tab) under its own caption. A screen reader names every window by the caption
// the student sees in its title bar.
void QtWindowHost::nameWindow(bool dialog) {
  const QString application = QString::fromStdString(desktop_.applicationTitle());
  const QString heading = headingOf(form_);
  window_->setWindowTitle(dialog && !heading.isEmpty() ? heading : application);
  window_->setAccessibleName(heading.isEmpty() ? application : heading);
}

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
  for (const auto& strip : form_.controls())
    if (strip->folds() == control.name()) panelFolded(*strip, control.visible());
}

// The reader's interface has the strip's state; Qt tells no reader of its change, so the
// student who folded the panel by its strip hears what it did.
void QtWindowHost::panelFolded(skin::Control& strip, bool out) {
  announceExpansion(*window_, strip);
  if (form_.focus().current() == &strip) announce(*window_, out ? QStringLiteral("Панель открыта") : QStringLiteral("Панель закрыта"));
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
