#include "platform/media/MediaPlayer.h"

#include <QtGlobal>

#include "platform/media/DeviceError.h"
#include "platform/media/FrameView.h"
#include "platform/media/MediaDevice.h"
#include "platform/media/NoticeReceiver.h"
#include "platform/media/PlayerTexts.h"
#include "platform/window/PanelWatcher.h"

namespace platform {

namespace {

using player_texts::noDeviceOpen;
using player_texts::unknownError;

std::int64_t inMilliseconds(ClipTime time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
}

}  // namespace

MediaPlayer::MediaPlayer()
    : receiver_(std::make_unique<NoticeReceiver>([this](NotifyOutcome outcome) { handleNotice(outcome); },
                                                 [this] { handlePicture(); })) {}

MediaPlayer::~MediaPlayer() { closeDevice(); }

void MediaPlayer::setFileName(const std::string& utf8Path) { fileName_ = utf8Path; }

void MediaPlayer::setDisplayWindow(QWidget* panel) {
  if (frameView_) frameView_->deleteLater();
  frameView_.clear();
  displayWindow_ = panel;
  panelWatcher_.reset();
  if (panel != nullptr)
    panelWatcher_ = std::make_unique<PanelWatcher>(*panel, [this](bool shown) {
      if (device_) device_->setPanelShown(shown);
    });
  attachFrameView();
}

void MediaPlayer::Open() { openDevice(std::nullopt); }

void MediaPlayer::openContinuing(const PlaybackContinuation& continuation) { openDevice(continuation); }

void MediaPlayer::openDevice(const std::optional<PlaybackContinuation>& continuation) {
  const bool notify = takeNotifyRequest().value_or(false);
  closeDevice();
  try {
    device_ = std::make_unique<MediaDevice>(fileName_, *receiver_, displayArea(), continuation);
  } catch (const DeviceError& error) {
    throw MediaError(*error.what() != '\0' ? error.what() : unknownError);
  } catch (const std::exception&) {
    throw MediaError(unknownError);
  }
  framesPresented_ = 0;
  attachFrameView();
  if (notify) receiver_->commandEnded(NotifyOutcome::Successful);
}

void MediaPlayer::Close() {
  const bool notify = takeNotifyRequest().value_or(false);
  if (!device_) return;
  closeDevice();
  if (notify) receiver_->commandEnded(NotifyOutcome::Successful);
}

void MediaPlayer::DisplayRect(int left, int top, int width, int height) {
  const bool notify = takeNotifyRequest().value_or(false);
  if (width <= 0 || height <= 0) return;  // a rectangle the device cannot use has no effect
  displayRect_ = QRect(left, top, width, height);
  if (!device_) return;
  device_->setDisplayArea(*displayArea());
  if (frameView_) frameView_->setGeometry(pictureArea());
  if (notify) receiver_->commandEnded(NotifyOutcome::Successful);
}

void MediaPlayer::Notify(bool value) { notifyRequest_ = value; }

void MediaPlayer::Play() {
  const auto request = takeNotifyRequest();
  requireDevice().play(request.value_or(true));
}

void MediaPlayer::Pause() {
  const auto request = takeNotifyRequest();
  MediaDevice& device = requireDevice();
  if (device.pause(request.value_or(false)) || device.mode() != PlaybackMode::Paused) return;
  if (!device.resume(request.value_or(false))) device.play(request.value_or(true));
}

void MediaPlayer::Stop() {
  const auto request = takeNotifyRequest();
  requireDevice().stop(request.value_or(false));
}

void MediaPlayer::setOnNotify(std::function<void(NotifyOutcome)> handler) { onNotify_ = std::move(handler); }

PlaybackMode MediaPlayer::mode() const { return device_ ? device_->mode() : PlaybackMode::NotOpen; }

std::int64_t MediaPlayer::positionMs() const { return device_ ? inMilliseconds(device_->position()) : 0; }

std::int64_t MediaPlayer::lengthMs() const { return device_ ? inMilliseconds(device_->length()) : 0; }

std::optional<bool> MediaPlayer::takeNotifyRequest() { return std::exchange(notifyRequest_, std::nullopt); }

MediaDevice& MediaPlayer::requireDevice() {
  if (!device_) throw MediaError(noDeviceOpen);
  return *device_;
}

// Hands the pictures over to the display window. When the window is gone by now, the
// control forgets it and the clip plays without a picture; nothing is reported.
void MediaPlayer::attachFrameView() {
  if (!device_ || !device_->hasPicture() || frameView_) return;
  if (!displayWindow_) {
    displayWindow_ = nullptr;
    return;
  }
  device_->setDisplayArea(*displayArea());
  device_->setPanelShown(panelWatcher_->panelShown());
  frameView_ = FrameView::attachTo(*displayWindow_, pictureArea());
  device_->setPresenter(frameView_->presenter());
}

// Pictures handed to the view, and those put into its window directly.
std::uint64_t MediaPlayer::framesPresented() const {
  return framesPresented_ + (frameView_ ? frameView_->presentedDirectly() : 0);
}

std::optional<DisplayArea> MediaPlayer::displayArea() const {
  if (displayRect_) return DisplayArea{*displayRect_, true};
  if (displayWindow_) return DisplayArea{displayWindow_->rect(), false};
  return std::nullopt;
}

QRect MediaPlayer::pictureArea() const {
  const QSize natural = device_->naturalSize();
  return fitPicture(natural, displayArea().value_or(DisplayArea{QRect(QPoint(0, 0), natural)}));
}

void MediaPlayer::closeDevice() {
  device_.reset();
  if (frameView_) {
    frameView_->hide();
    frameView_->deleteLater();
  }
  frameView_.clear();
}

void MediaPlayer::handleNotice(NotifyOutcome outcome) {
  lastOutcome_ = outcome;
  // A copy, so that a handler replacing itself does not destroy the function running.
  const auto handler = onNotify_;
  if (!handler) return;
  // The handler runs from the event loop, which an exception must not cross.
  try {
    handler(outcome);
  } catch (const std::exception& error) {
    qWarning("Обработчик OnNotify проигрывателя не справился: %s", error.what());
  }
}

void MediaPlayer::handlePicture() {
  if (!device_) return;
  auto picture = device_->takePicture();
  if (!picture) return;
  ++framesPresented_;
  if (frameView_) frameView_->showPicture(std::move(*picture));
}

}  // namespace platform
