#include "platform/pageplayer/DevicePlayback.h"

#include <algorithm>

namespace platform::page_player {

DevicePlayback::DevicePlayback(const std::string& path, std::function<void()> wake)
    : path_(path), wake_(std::move(wake)), device_(std::make_unique<MediaDevice>(path, static_cast<MediaDevice::Listener&>(*this), std::nullopt)) {}

DevicePlayback::~DevicePlayback() { device_.reset(); }

std::chrono::milliseconds DevicePlayback::length() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(device_->length());
}

void DevicePlayback::setArea(QSize area) {
  device_->setPanelShown(!area.isEmpty());
  if (area.isEmpty()) return;
  area_ = DisplayArea{QRect(QPoint(0, 0), area), true};
  device_->setDisplayArea(*area_);
}

std::chrono::milliseconds DevicePlayback::position() const {
  if (device_->mode() == PlaybackMode::Stopped && device_->position() >= device_->length()) return std::chrono::milliseconds{0};
  return std::chrono::duration_cast<std::chrono::milliseconds>(device_->position());
}

// The device goes on from another place as it takes over a play kept by its clock: a device
// of its own opens the clip there, and the decoder catches up with the clock. A play going on
// keeps its notice of its end.
void DevicePlayback::seek(std::chrono::milliseconds position) {
  PlaybackContinuation continuation;
  continuation.length = device_->length();
  continuation.position = std::clamp<ClipTime>(position, ClipTime{0}, device_->length());
  continuation.mode = device_->mode();
  continuation.noticePending = continuation.mode == PlaybackMode::Playing;
  const bool shown = area_.has_value();
  device_.reset();
  device_ = std::make_unique<MediaDevice>(path_, static_cast<MediaDevice::Listener&>(*this), area_, continuation);
  device_->setPanelShown(shown);
  device_->setVolume(volume_);
  device_->setPresenter(presenter_);
}

void DevicePlayback::setPresenter(std::shared_ptr<WindowPresenter> presenter) {
  presenter_ = std::move(presenter);
  device_->setPresenter(presenter_);
}

void DevicePlayback::setVolume(double gain) {
  volume_ = gain;
  device_->setVolume(gain);
}

ClipPlayback::Mode DevicePlayback::mode() const {
  switch (device_->mode()) {
    case PlaybackMode::Playing: return Mode::Playing;
    case PlaybackMode::Paused: return Mode::Paused;
    default: return Mode::Stopped;
  }
}

// A play's notice comes when it has run to its end; the player decides whether to run again.
void DevicePlayback::commandEnded(NotifyOutcome outcome) {
  if (outcome != NotifyOutcome::Successful) return;
  runEnded_ = true;
  wake_();
}

}  // namespace platform::page_player
