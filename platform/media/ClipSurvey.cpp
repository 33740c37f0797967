#include "platform/media/ClipSurvey.h"

#include <algorithm>

#include "platform/media/ClipDecoder.h"
#include "platform/media/DeviceError.h"
#include "platform/media/DeviceTexts.h"
#include "platform/media/PlayLimits.h"

namespace platform {

namespace {

// Sound the device can decode is played even while the picture is hidden.
bool hasSoundToPlay(const ClipFile& file) {
  const AVStream* sound = file.audioStream();
  return sound != nullptr && avcodec_find_decoder(sound->codecpar->codec_id) != nullptr;
}

}  // namespace

ClipSurvey::ClipSurvey(const std::string& path) {
  auto file = std::make_unique<ClipFile>(path);
  const AVStream* videoStream = file->videoStream();
  if (videoStream == nullptr || hasSoundToPlay(*file)) return;
  start_ = file->startTime();
  auto video = std::make_unique<VideoDecoder>(*videoStream, start_, path);
  auto clip = std::make_unique<ClipDecoder>(std::move(file), std::move(video), nullptr);
  const auto first = clip->nextPicture(play_limits::firstPicturePacketLimit);
  if (!first) throw DeviceError(device_texts::noShowableFrame(path));
  pictureEnd_ = first->endTime();
  clip_ = std::move(clip);
}

ClipSurvey::~ClipSurvey() = default;

ClipTime ClipSurvey::playLength() {
  if (!clip_) return ClipTime{0};
  while (auto picture = clip_->nextPicture()) pictureEnd_ = std::max(pictureEnd_, picture->endTime());
  const ClipTime end = std::max({pictureEnd_, clip_->undecodedSoundEndTime(), start_ + play_limits::shortestPlay});
  return end - start_;
}

}  // namespace platform
