#include "platform/window/KeyboardInput.h"

#include <QFocusEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/window/KeyTranslation.h"
#include "platform/window/QtWindowHost.h"
#include "platform/window/SurfaceAccessible.h"

namespace platform {

KeyboardInput::KeyboardInput(skin::Form& form, QtWindowHost& host) : form_(form), host_(host) {
  QWidget& window = host_.window();
  // Tab may stop at the window itself, so that the page's Tab order ends on its buttons;
  // a click never takes the focus from the page.
  window.setFocusPolicy(Qt::TabFocus);
  window.installEventFilter(this);
  qApp->installEventFilter(this);
  form_.focus().addListener([this](skin::Control*, skin::Control* current) { focusMoved(current); });
}

bool KeyboardInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &host_.window()) {
    if (event->type() != QEvent::KeyPress || !takenBeforeChild(watched, static_cast<QKeyEvent&>(*event))) return false;
    return keyPressed(static_cast<QKeyEvent&>(*event));
  }
  if (event->type() == QEvent::KeyPress) return keyPressed(static_cast<QKeyEvent&>(*event));
  if (event->type() == QEvent::FocusIn) focusReturned(static_cast<QFocusEvent&>(*event).reason());
  return false;
}

bool KeyboardInput::keyPressed(QKeyEvent& event) {
  if (!form_.keyPressed(chordFor(event))) return false;
  event.accept();
  return true;
}

bool KeyboardInput::takenBeforeChild(QObject* receiver, const QKeyEvent& event) const {
  if (!receiver->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(receiver);
  if (widget == &host_.window() || widget->window() != &host_.window()) return false;
  const skin::KeyChord chord = chordFor(event);
  if (chord.ctrl || chord.alt || chord.key == skin::Key::F1 || chord.key == skin::Key::F3) return true;
  // A text field keeps Escape for itself (the find strip closes with it).
  return chord.key == skin::Key::Escape && !qobject_cast<QLineEdit*>(widget);
}

// The page's Tab order ended: forwards, the first button takes the focus; backwards, the
// last button before the page.
void KeyboardInput::focusReturned(Qt::FocusReason reason) {
  if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
  const bool backwards = reason == Qt::BacktabFocusReason;
  skin::FocusChain& chain = form_.focus();
  skin::Control* current = chain.current();
  if (current && !current->windowed()) return;
  chain.focus(nullptr);
  for (skin::Control* stop : chain.stops())
    if (!stop->windowed() && (backwards || !chain.current())) chain.focus(stop);
}

void KeyboardInput::focusMoved(skin::Control* current) {
  QWidget* target = current && current->windowed() ? host_.widgetFor(*current) : &host_.window();
  const bool backwards = form_.focus().reachedBackwards();
  if (target && !target->hasFocus()) target->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  if (current && !current->windowed()) announceLater(*current);
}

// When the focus comes back from the page, Qt tells the reader that the window took it only
// after the window's focus event, in which the button is chosen: told at once, the button
// would be overridden by the window ("Вельмора frame"). It is told once the event is over,
// if it still has the focus then.
void KeyboardInput::announceLater(skin::Control& control) {
  QMetaObject::invokeMethod(
      this,
      [this, &control] {
        if (form_.focus().current() == &control) announceFocus(static_cast<SurfaceWidget&>(host_.window()), control);
      },
      Qt::QueuedConnection);
}

}  // namespace platform
