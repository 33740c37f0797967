#include "platform/pageplayer/DevicePlayback.h"

namespace platform::page_player {

DevicePlayback::DevicePlayback(const std::string& path, std::function<void()> wake)
    : wake_(std::move(wake)), device_(std::make_unique<MediaDevice>(path, static_cast<MediaDevice::Listener&>(*this), std::nullopt)) {}

DevicePlayback::~DevicePlayback() { device_.reset(); }

std::chrono::milliseconds DevicePlayback::length() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(device_->length());
}

void DevicePlayback::setArea(QSize area) {
  device_->setPanelShown(!area.isEmpty());
  if (!area.isEmpty()) device_->setDisplayArea(DisplayArea{QRect(QPoint(0, 0), area), true});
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
