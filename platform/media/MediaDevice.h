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
#include "platform/media/PictureFit.h"
#include "platform/media/PlaybackContinuation.h"
#include "platform/media/PlaybackClock.h"
#include "platform/media/ReplayCache.h"
#include "platform/media/WindowPresenter.h"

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

  // Opens the clip and offers its first picture, converted to the size it is shown at in
  // `area` (see fitPicture), or to its natural size without one. Throws DeviceError with
  // the text for the user. With a continuation, the play goes on from where it stands
  // (see PlaybackContinuation).
  MediaDevice(const std::string& path, Listener& listener, std::optional<DisplayArea> area,
              const std::optional<PlaybackContinuation>& continuation = std::nullopt);
  // A notified play still running is aborted.
  ~MediaDevice();
  MediaDevice(const MediaDevice&) = delete;
  MediaDevice& operator=(const MediaDevice&) = delete;

  bool hasPicture() const { return hasPicture_; }
  // The size the picture is meant to be seen at: pixels that are not square are widened.
  QSize naturalSize() const { return naturalSize_; }
  void setDisplayArea(const DisplayArea& area);
  // Whether the panel can be seen. While it cannot, no picture is converted or offered;
  // a clip without sound then only keeps its clock and its end, decoding nothing, once a
  // play has found where it ends. When the panel appears, it is offered the picture of
  // the clock's position.
  void setPanelShown(bool shown);
  // Where small pictures are put into the window from the device's thread, when they can be
  // (see WindowPresenter); the others are offered as before.
  void setPresenter(std::shared_ptr<WindowPresenter> presenter);

  // Plays from the current position, from the start when that is the end of the clip.
  void play(bool notify);
  // Halts where playback is.
  void stop(bool notify);
  // Each does nothing and returns false unless the device is playing, or paused.
  bool pause(bool notify);
  bool resume(bool notify);

  // How loud the clip's sound is: 1 as recorded, 0 silent.
  void setVolume(double gain);

  PlaybackMode mode() const;
  ClipTime position() const;  // from the start of the clip
  ClipTime length() const;
  // The latest picture offered and not yet taken.
  std::optional<QImage> takePicture();

 private:
  using Instant = PlaybackClock::Instant;

  std::unique_ptr<AudioDecoder> openSound(const AVStream& stream, const std::string& path);
  QSize shownSize() const;
  void cueFirstPicture(const std::string& path);
  void cueFirstSound(const std::string& path);
  void continueFrom(const PlaybackContinuation& continuation);

  void run();
  void playStep(std::unique_lock<std::mutex>& lock);
  void prepare();
  bool rewind();
  void finishRewind(bool rewound);
  bool runsOnClockAlone() const;
  bool runsFromReplay() const;
  void offerReplayedPicture(ClipTime position);
  void skipRewind();
  void catchUpPicture(std::unique_lock<std::mutex>& lock);
  bool decodeUpTo(ClipTime position);
  void skipOverduePictures(ClipTime position, Instant now);
  void showDuePicture(std::unique_lock<std::mutex>& lock, Instant now, ClipTime position);
  ClipTime endTime() const;
  bool hasEnded(ClipTime position) const;
  Instant wakeTime(Instant now, ClipTime position) const;
  void finishPlay(Instant now, ClipTime end);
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
  std::optional<DisplayArea> area_;  // set before the thread runs, then under mutex_
  ClipTime start_{0};

  // Used by the device's thread only, once it runs.
  FrameConverter converter_;
  std::optional<DecodedPicture> nextPicture_;
  ClipTime pictureEnd_{0};
  ClipTime soundEnd_{0};
  Instant lastShownAt_{};
  // A picture that came due while the panel could not be seen, kept to show when it appears.
  std::optional<DecodedPicture> heldPicture_;
  bool decoderBehindClock_ = false;  // the clock ran on alone; the decoder is elsewhere

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  PlaybackMode mode_ = PlaybackMode::Stopped;
  PlaybackClock clock_;
  ClipTime length_{0};
  QSize pictureSize_;
  std::optional<QImage> offeredPicture_;
  bool pictureOfferPending_ = false;
  std::shared_ptr<WindowPresenter> presenter_;
  ReplayCache replay_;
  std::optional<std::size_t> replayShown_;  // the replayed picture offered last
  bool atEnd_ = false;
  bool panelShown_ = true;
  std::optional<ClipTime> foundEnd_;  // where the latest play that ran to the end ended
  bool rewindRequested_ = false;
  bool broken_ = false;  // could not go back to the start; commands have no effect
  bool playNoticePending_ = false;
  bool quit_ = false;

  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace platform
