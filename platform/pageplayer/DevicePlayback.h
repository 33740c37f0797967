#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/MediaDevice.h"
#include "platform/pageplayer/ClipPlayback.h"

namespace platform::page_player {

// A clip or a sampled sound, played by the course's media device.
class DevicePlayback : public ClipPlayback, private MediaDevice::Listener {
 public:
  // Throws DeviceError with the device's text when the clip cannot be played.
  DevicePlayback(const std::string& path, std::function<void()> wake);
  ~DevicePlayback() override;

  bool hasPicture() const override { return device_->hasPicture(); }
  QSize naturalSize() const override { return device_->naturalSize(); }
  std::chrono::milliseconds length() const override;

  void setArea(QSize area) override;
  void play() override { device_->play(true); }
  void pause() override { device_->pause(false); }
  // A pause ends the play's notice, so going on is a play from where it stands, with a notice
  // again for its end.
  void resume() override { device_->play(true); }
  void stop() override { device_->stop(false); }
  Mode mode() const override;
  std::chrono::milliseconds position() const override;
  void seek(std::chrono::milliseconds position) override;
  void setVolume(double gain) override;

  void setPresenter(std::shared_ptr<WindowPresenter> presenter) override;
  std::optional<QImage> takePicture() override { return device_->takePicture(); }
  bool takeRunEnded() override { return runEnded_.exchange(false); }

 private:
  void pictureReady() override { wake_(); }
  void commandEnded(NotifyOutcome outcome) override;

  std::string path_;
  std::function<void()> wake_;
  std::optional<DisplayArea> area_;
  double volume_ = 1.0;
  std::shared_ptr<WindowPresenter> presenter_;
  std::atomic<bool> runEnded_{false};
  std::unique_ptr<MediaDevice> device_;  // last: it reports to the members above
};

}  // namespace platform::page_player
