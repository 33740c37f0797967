#pragma once

#include <string>

namespace skin {

// What the windows need of a media player control `mp`. The platform supplies the device;
// failing operations raise skin::Error (or another std::exception) at the call site.
class MediaControl {
 public:
  virtual ~MediaControl() = default;

  virtual void setFileName(const std::string& path) = 0;
  virtual void Open() = 0;
  virtual void DisplayRect(int left, int top, int width, int height) = 0;
  virtual void Notify(bool value) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  // True while a clip plays, false when it is stopped, paused, at its end or not open.
  virtual bool Playing() const = 0;
  virtual void Close() = 0;
};

}  // namespace skin
