#pragma once

#include <QImage>
#include <QSize>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/media/AudioOutput.h"
#include "platform/media/ClipDecoder.h"
#include "platform/media/FrameConverter.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/PlaybackClock.h"

namespace platform {

// The playback device for one open clip. Commands come from the user-interface thread and
// take effect at once; a thread of the device's own decodes, keeps the sound fed and
// offers each picture when its time on the clock has come.
class MediaDevice {
 public:
  // Receives what the device reports, from whichever thread it happens on.
  class Listener {
   public:
    virtual void pictureReady() = 0;
    virtual void commandEnded(NotifyOutcome outcome) = 0;

   protected:
    ~Listener() = default;
  };

  // Opens the clip and offers its first picture, converted to `pictureSize` or to its
  // natural size. Throws DeviceError with the text for the user.
  MediaDevice(const std::string& path, Listener& listener, std::optional<QSize> pictureSize);
  // A notified play still running is aborted.
  ~MediaDevice();
  MediaDevice(const MediaDevice&) = delete;
  MediaDevice& operator=(const MediaDevice&) = delete;

  bool hasPicture() const { return hasPicture_; }
  QSize naturalSize() const { return naturalSize_; }
  void setPictureSize(QSize size);

  // Plays from the current position, from the start when that is the end of the clip.
  void play(bool notify);
  // Halts where playback is.
  void stop(bool notify);
  // Each does nothing and returns false unless the device is playing, or paused.
  bool pause(bool notify);
  bool resume(bool notify);

  PlaybackMode mode() const;
  ClipTime position() const;  // from the start of the clip
  ClipTime length() const;
  // The latest picture offered and not yet taken.
  std::optional<QImage> takePicture();

 private:
  using Instant = PlaybackClock::Instant;

  std::unique_ptr<AudioDecoder> openSound(const AVStream& stream, const std::string& path);
  void cueFirstPicture(const std::string& path);
  void cueFirstSound(const std::string& path);

  void run();
  void playStep(std::unique_lock<std::mutex>& lock);
  void prepare();
  bool rewind();
  void finishRewind(bool rewound);
  void skipOverduePictures(ClipTime position, Instant now);
  void showDuePicture(std::unique_lock<std::mutex>& lock, Instant now, ClipTime position);
  ClipTime endTime() const;
  bool hasEnded(ClipTime position) const;
  Instant wakeTime(Instant now, ClipTime position) const;
  void finishPlay(Instant now);
  void failPlay();

  // The following run with mutex_ held.
  void applyRunState(Instant now);
  void abortPlayNotice();
  void offerPicture(QImage picture);

  Listener& listener_;
  std::unique_ptr<AudioOutput> audioOutput_;
  std::unique_ptr<ClipDecoder> clip_;
  bool hasPicture_ = false;
  QSize naturalSize_;
  ClipTime start_{0};

  // Used by the device's thread only, once it runs.
  FrameConverter converter_;
  std::optional<DecodedPicture> nextPicture_;
  ClipTime pictureEnd_{0};
  ClipTime soundEnd_{0};
  Instant lastShownAt_{};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  PlaybackMode mode_ = PlaybackMode::Stopped;
  PlaybackClock clock_;
  ClipTime length_{0};
  QSize pictureSize_;
  std::optional<QImage> offeredPicture_;
  bool pictureOfferPending_ = false;
  bool atEnd_ = false;
  bool rewindRequested_ = false;
  bool broken_ = false;  // could not go back to the start; commands have no effect
  bool playNoticePending_ = false;
  bool quit_ = false;

  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace platform
