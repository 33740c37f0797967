#pragma once

#include <memory>
#include <string>

#include "platform/media/ClipTime.h"

namespace platform {

class ClipDecoder;

// What a play of a clip will be, found without playing it: whether the clip opens as the
// device opens it, whether a play that cannot be seen needs nothing but its clock (a
// picture, and no sound to play), and how long a play from the start lasts. The shell
// surveys its emblem this way in a process of its own, so that its own start does not load
// the media stack.
class ClipSurvey {
 public:
  // Opens the clip; one that runs on its clock must also show its first picture, as the
  // device requires. Throws DeviceError with the device's text.
  explicit ClipSurvey(const std::string& path);
  ~ClipSurvey();
  ClipSurvey(const ClipSurvey&) = delete;
  ClipSurvey& operator=(const ClipSurvey&) = delete;

  bool runsOnItsClock() const { return clip_ != nullptr; }
  // Decodes every picture of a clip that runs on its clock: the length the device finds
  // when it plays the clip to its end.
  ClipTime playLength();

 private:
  std::unique_ptr<ClipDecoder> clip_;
  ClipTime start_{0};
  ClipTime pictureEnd_{0};
};

}  // namespace platform
