#include "platform/player/PlayerControl.h"

namespace platform {

PlayerControl::PlayerControl(skin::Control& control, QWidget* parent) : QWidget(parent), control_(control) {
  player_.setOnNotify([this](NotifyOutcome outcome) {
    skin::Event event;
    event.kind = skin::EventKind::Notify;
    event.outcome = static_cast<int>(outcome);
    control_.fire(event);
  });
  control_.attachMedia(this);
}

// The display panel may be laid out after the control, so it is looked up when opening.
void PlayerControl::Open() {
  findDisplay();
  player_.Open();
}

void PlayerControl::openContinuing(const PlaybackContinuation& continuation) {
  findDisplay();
  player_.openContinuing(continuation);
}

void PlayerControl::findDisplay() {
  QWidget* display = nullptr;
  if (!control_.display().empty())
    display = window()->findChild<QWidget*>(QString::fromStdString(control_.display()));
  player_.setDisplayWindow(display);
}

WindowedControlFactory PlayerControl::factory() {
  return [](skin::Control& control, QWidget* parent) -> QWidget* {
    return new PlayerControl(control, parent);  // owned by its Qt parent
  };
}

}  // namespace platform
