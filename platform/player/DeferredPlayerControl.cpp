#include "platform/player/DeferredPlayerControl.h"

#include <QPointer>

#include "platform/media/PlayerTexts.h"
#include "platform/player/ClockPlayback.h"
#include "platform/player/PlayerModule.h"
#include "platform/player/PlayerModuleEntry.h"
#include "platform/player/SurveyProcess.h"
#include "platform/window/PanelWatcher.h"
#include "skin/Control.h"
#include "skin/Error.h"
#include "skin/Events.h"

namespace platform {

DeferredPlayerControl::DeferredPlayerControl(skin::Control& control, QWidget* parent, PlayerModule& module,
                                             SurveyProcess* survey)
    : QWidget(parent), control_(control), module_(module), survey_(survey) {
  control_.attachMedia(this);
}

DeferredPlayerControl::~DeferredPlayerControl() = default;

WindowedControlFactory DeferredPlayerControl::factory(PlayerModule& module, SurveyProcess* survey) {
  return [&module, survey](skin::Control& control, QWidget* parent) -> QWidget* {
    return new DeferredPlayerControl(control, parent, module, survey);  // owned by its Qt parent
  };
}

void DeferredPlayerControl::setFileName(const std::string& path) {
  if (player_) return player_->setFileName(path);
  fileName_ = path;
}

void DeferredPlayerControl::Open() {
  if (!player_ && surveyed()) {
    const SurveyVerdict& verdict = survey_->verdict();
    if (verdict.kind == SurveyVerdict::Kind::RunsOnItsClock) return openOnClock();
    if (verdict.kind == SurveyVerdict::Kind::Fails) {
      takeNotifyRequest();
      if (clock_) closeClock();
      throw skin::Error(verdict.text);
    }
  }
  takeOver();
  if (!player_) throw skin::Error("Нет проигрывателя");
  if (notifyRequest_) player_->Notify(*std::exchange(notifyRequest_, std::nullopt));
  player_->Open();
}

void DeferredPlayerControl::DisplayRect(int left, int top, int width, int height) {
  if (player_) return player_->DisplayRect(left, top, width, height);
  const bool notify = takeNotifyRequest().value_or(false);
  if (width <= 0 || height <= 0) return;  // as on the device: a rectangle it cannot use has no effect
  displayRect_ = skin::Rect{left, top, width, height};
  if (clock_ && notify) clock_->post(NotifyOutcome::Successful);
}

void DeferredPlayerControl::Notify(bool value) {
  if (player_) return player_->Notify(value);
  notifyRequest_ = value;
}

void DeferredPlayerControl::Play() {
  if (player_) return player_->Play();
  const auto request = takeNotifyRequest();
  requireOpen().play(request.value_or(true));
}

void DeferredPlayerControl::Pause() {
  if (player_) return player_->Pause();
  const auto request = takeNotifyRequest();
  ClockPlayback& clock = requireOpen();
  if (clock.pause(request.value_or(false)) || clock.mode() != PlaybackMode::Paused) return;
  clock.resume(request.value_or(false));
}

void DeferredPlayerControl::Stop() {
  if (player_) return player_->Stop();
  const auto request = takeNotifyRequest();
  requireOpen().stop(request.value_or(false));
}

bool DeferredPlayerControl::Playing() const {
  if (player_) return player_->Playing();
  return clock_ && clock_->mode() == PlaybackMode::Playing;
}

void DeferredPlayerControl::Close() {
  if (player_) return player_->Close();
  const bool notify = takeNotifyRequest().value_or(false);
  if (!clock_) return;
  if (notify) clock_->post(NotifyOutcome::Successful);
  closeClock();
}

// As when the device closes: a notified play still running is aborted. The notices just
// posted still come, so the clock goes only once they are out.
void DeferredPlayerControl::closeClock() {
  clock_->abortPendingNotice();
  clock_.release()->deleteLater();
  if (panelWatcher_) panelWatcher_.release()->deleteLater();
}

bool DeferredPlayerControl::surveyed() const { return survey_ != nullptr && fileName_ == survey_->clipPath(); }

// The clip opened in the survey; the play runs on its clock until the panel is seen.
void DeferredPlayerControl::openOnClock() {
  const bool notify = takeNotifyRequest().value_or(false);
  if (clock_) closeClock();
  clock_ = std::make_unique<ClockPlayback>([this](NotifyOutcome outcome) { fireNotice(static_cast<int>(outcome)); });
  QPointer<ClockPlayback> clock = clock_.get();
  survey_->whenLengthKnown([this, clock](std::optional<std::chrono::microseconds> length) {
    // A clock that has gone, with the control or before it, wants no length.
    if (!clock || clock != clock_.get()) return;
    if (length) {
      clock_->setLength(*length);
    } else {
      takeOver();  // the survey ended early: only the player can find the end now
    }
  });
  watchPanel();
  if (notify) clock_->post(NotifyOutcome::Successful);
}

void DeferredPlayerControl::watchPanel() {
  if (control_.display().empty()) return;
  auto* panel = window()->findChild<QWidget*>(QString::fromStdString(control_.display()));
  if (!panel) return;
  panelWatcher_ = std::make_unique<PanelWatcher>(*panel, [this](bool shown) {
    if (shown) takeOver();
  });
  if (panelWatcher_->panelShown()) takeOver();
}

// Loads the module and makes its control, which attaches itself to the layout's control;
// a play on the clock goes on in it. Done once: a module that cannot be loaded leaves the
// control without a player.
void DeferredPlayerControl::takeOver() {
  if (std::exchange(tookOver_, true)) return;
  // The watcher may be calling this very function: it goes once its call is over.
  if (panelWatcher_) panelWatcher_.release()->deleteLater();
  if (const PlayerModuleEntries* entries = module_.entries())
    playerWidget_ = entries->makeControl(control_, parentWidget());
  if (!playerWidget_) return;
  player_ = control_.media();  // the module's control attached itself in this one's place
  player_->setFileName(fileName_);
  if (displayRect_) player_->DisplayRect(displayRect_->left, displayRect_->top, displayRect_->width, displayRect_->height);
  if (clock_) continueInPlayer();
}

// A clip that no longer opens ends the play there: no notice comes, and nothing loops.
void DeferredPlayerControl::continueInPlayer() {
  const PlaybackContinuation continuation = clock_->handOver();
  clock_.release()->deleteLater();
  try {
    module_.entries()->openContinuing(*playerWidget_, continuation);
  } catch (const std::exception&) {
  }
}

ClockPlayback& DeferredPlayerControl::requireOpen() {
  if (!clock_) throw skin::Error(player_texts::noDeviceOpen);
  return *clock_;
}

std::optional<bool> DeferredPlayerControl::takeNotifyRequest() { return std::exchange(notifyRequest_, std::nullopt); }

void DeferredPlayerControl::fireNotice(int outcome) {
  skin::Event event;
  event.kind = skin::EventKind::Notify;
  event.outcome = outcome;
  control_.fire(event);
}

}  // namespace platform
