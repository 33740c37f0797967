#include "platform/media/MediaDevice.h"

#include <algorithm>

#include "platform/media/CodecNames.h"
#include "platform/media/DeviceError.h"
#include "platform/media/DeviceTexts.h"
#include "platform/media/PlayLimits.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

using play_limits::firstPicturePacketLimit;
using play_limits::shortestPlay;

// How much decoded sound is kept ahead of the device, and how often it is topped up.
constexpr ClipTime soundLead{300'000};
constexpr std::chrono::milliseconds longestSleep{40};
// Late pictures are skipped to keep up with the sound, but a picture is shown at least this often.
constexpr std::chrono::milliseconds longestPictureGap{100};
// A play ends this much after its end time when the audio device has stopped taking sound.
constexpr ClipTime stalledSoundGrace{1'000'000};
// How often the end is looked for while the audio device plays out the last sound.
constexpr std::chrono::milliseconds playOutPoll{5};

// The size the picture is meant to be seen at: pixels that are not square are widened.
// Aspect ratios beyond any real clip's are damage and are ignored.
QSize naturalSizeOf(const AVStream& stream) {
  const AVCodecParameters& parameters = *stream.codecpar;
  const AVRational aspect =
      stream.sample_aspect_ratio.num > 0 ? stream.sample_aspect_ratio : parameters.sample_aspect_ratio;
  const bool plausible =
      aspect.num > 0 && aspect.den > 0 && aspect.num <= 4LL * aspect.den && aspect.den <= 4LL * aspect.num;
  const auto width = plausible ? av_rescale(parameters.width, aspect.num, aspect.den) : parameters.width;
  return QSize(static_cast<int>(width), parameters.height);
}

}  // namespace

MediaDevice::MediaDevice(const std::string& path, Listener& listener, std::optional<DisplayArea> area,
                         const std::optional<PlaybackContinuation>& continuation)
    : listener_(listener), area_(std::move(area)) {
  auto file = std::make_unique<ClipFile>(path);
  const AVStream* videoStream = file->videoStream();
  start_ = file->startTime();
  auto video = videoStream != nullptr ? std::make_unique<VideoDecoder>(*videoStream, start_, path) : nullptr;
  hasPicture_ = video != nullptr;
  auto audio = file->audioStream() != nullptr ? openSound(*file->audioStream(), path) : nullptr;
  if (videoStream != nullptr) naturalSize_ = naturalSizeOf(*videoStream);
  length_ = file->duration();
  clip_ = std::make_unique<ClipDecoder>(std::move(file), std::move(video), std::move(audio));
  clock_.jumpTo(start_, SteadyClock::now());
  if (hasPicture_) {
    cueFirstPicture(path);
  } else {
    cueFirstSound(path);
  }
  if (continuation) continueFrom(*continuation);
  thread_ = std::thread([this] { run(); });
}

// Runs before the device's thread: the clock is set to the play's position and its end, when
// known, is taken as found, so the decoder catches up with the clock when the panel is seen,
// and a hidden picture runs on its clock alone from the start.
void MediaDevice::continueFrom(const PlaybackContinuation& continuation) {
  replay_.clear();  // the play goes on from elsewhere than its start
  const Instant now = SteadyClock::now();
  ClipTime position = std::max(ClipTime{continuation.position}, ClipTime{0});
  if (continuation.length) {
    length_ = std::max(ClipTime{*continuation.length}, shortestPlay);
    foundEnd_ = start_ + length_;
    position = std::min(position, length_);
  }
  clock_.jumpTo(start_ + position, now);
  decoderBehindClock_ = position > ClipTime{0};
  // The first picture is not the position's: the panel gets the one the decoder catches up to.
  if (decoderBehindClock_) offeredPicture_.reset();
  atEnd_ = continuation.atEnd;
  if (continuation.mode == PlaybackMode::Playing || continuation.mode == PlaybackMode::Paused) mode_ = continuation.mode;
  playNoticePending_ = continuation.noticePending && mode_ == PlaybackMode::Playing;
  applyRunState(now);
}

void MediaDevice::setVolume(double gain) {
  if (audioOutput_) audioOutput_->buffer().setGain(gain);
}

MediaDevice::~MediaDevice() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    abortPlayNotice();
  }
  clip_->file().interrupt();
  wake_.notify_all();
  thread_.join();
}

// Sound the system cannot play leaves a clip with a picture silent; a clip of sound
// alone needs its decoder, but plays silently too when there is no audio output.
std::unique_ptr<AudioDecoder> MediaDevice::openSound(const AVStream& stream, const std::string& path) {
  const bool decodable = avcodec_find_decoder(stream.codecpar->codec_id) != nullptr;
  if (!decodable && !hasPicture_) throw DeviceError(device_texts::noAudioDecoder(codecNameOf(*stream.codecpar), path));
  if (!decodable) return nullptr;
  audioOutput_ = AudioOutput::openDefault(stream.codecpar->sample_rate, stream.codecpar->ch_layout.nb_channels);
  if (!audioOutput_) return nullptr;
  try {
    return std::make_unique<AudioDecoder>(stream, start_, audioOutput_->format(), path);
  } catch (const DeviceError&) {
    audioOutput_.reset();
    if (!hasPicture_) throw;
    return nullptr;
  }
}

void MediaDevice::cueFirstPicture(const std::string& path) {
  auto picture = clip_->nextPicture(firstPicturePacketLimit);
  if (!picture) throw DeviceError(device_texts::noShowableFrame(path));
  if (naturalSize_.isEmpty()) naturalSize_ = QSize(picture->frame->width, picture->frame->height);
  pictureSize_ = shownSize();
  pictureEnd_ = picture->endTime();
  std::lock_guard lock(mutex_);
  QImage image = converter_.convert(*picture->frame, pictureSize_);
  if (!clip_->decodesSound()) {
    replay_.begin(pictureSize_);
    replay_.add(picture->time, image);
  }
  offerPicture(std::move(image));
}

void MediaDevice::cueFirstSound(const std::string& path) {
  if (!clip_->decodesSound()) {
    clip_->skipInputUntil(start_ + ClipTime{1});
    if (clip_->inputEnded() && clip_->undecodedSoundEndTime() <= start_)
      throw DeviceError(device_texts::noPlayableSound(path));
    return;
  }
  auto chunk = clip_->nextSound();
  if (!chunk) throw DeviceError(device_texts::noPlayableSound(path));
  soundEnd_ = chunk->endTime();
  audioOutput_->buffer().append(std::move(*chunk));
}

void MediaDevice::setDisplayArea(const DisplayArea& area) {
  std::lock_guard lock(mutex_);
  area_ = area;
  pictureSize_ = shownSize();
}

void MediaDevice::setPanelShown(bool shown) {
  std::lock_guard lock(mutex_);
  panelShown_ = shown;
  replayShown_.reset();  // a panel that appears is offered the picture of the position
  wake_.notify_all();
}

void MediaDevice::setPresenter(std::shared_ptr<WindowPresenter> presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

QSize MediaDevice::shownSize() const {
  return area_ ? fitPicture(naturalSize_, *area_).size() : naturalSize_;
}

void MediaDevice::play(bool notify) {
  std::lock_guard lock(mutex_);
  if (broken_) return;
  if (notify) {
    if (playNoticePending_) listener_.commandEnded(NotifyOutcome::Superseded);
    playNoticePending_ = true;
  }
  if (mode_ == PlaybackMode::Playing) return;
  const Instant now = SteadyClock::now();
  if (atEnd_) {
    atEnd_ = false;
    rewindRequested_ = true;
    clock_.jumpTo(start_, now);
  }
  mode_ = PlaybackMode::Playing;
  applyRunState(now);
}

void MediaDevice::stop(bool notify) {
  std::lock_guard lock(mutex_);
  abortPlayNotice();
  mode_ = PlaybackMode::Stopped;
  applyRunState(SteadyClock::now());
  if (notify) listener_.commandEnded(NotifyOutcome::Successful);
}

bool MediaDevice::pause(bool notify) {
  std::lock_guard lock(mutex_);
  if (mode_ != PlaybackMode::Playing) return false;
  abortPlayNotice();
  mode_ = PlaybackMode::Paused;
  applyRunState(SteadyClock::now());
  if (notify) listener_.commandEnded(NotifyOutcome::Successful);
  return true;
}

bool MediaDevice::resume(bool notify) {
  std::lock_guard lock(mutex_);
  if (mode_ != PlaybackMode::Paused || broken_) return false;
  mode_ = PlaybackMode::Playing;
  applyRunState(SteadyClock::now());
  if (notify) listener_.commandEnded(NotifyOutcome::Successful);
  return true;
}

PlaybackMode MediaDevice::mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

ClipTime MediaDevice::position() const {
  std::lock_guard lock(mutex_);
  return std::max(ClipTime{0}, clock_.position(SteadyClock::now()) - start_);
}

ClipTime MediaDevice::length() const {
  std::lock_guard lock(mutex_);
  return length_;
}

std::optional<QImage> MediaDevice::takePicture() {
  std::lock_guard lock(mutex_);
  pictureOfferPending_ = false;
  return std::exchange(offeredPicture_, std::nullopt);
}

void MediaDevice::run() {
  std::unique_lock lock(mutex_);
  try {
    while (!quit_) {
      const bool onClockAlone = runsOnClockAlone();
      const bool fromReplay = runsFromReplay();
      if (rewindRequested_ && (onClockAlone || fromReplay)) {
        skipRewind();
        continue;
      }
      if (rewindRequested_) {
        lock.unlock();
        const bool rewound = rewind();
        lock.lock();
        finishRewind(rewound);
        continue;
      }
      if (onClockAlone) {
        decoderBehindClock_ = true;
        replay_.abandonRecording();
      } else if (fromReplay) {
        decoderBehindClock_ = true;
        offerReplayedPicture(clock_.position(SteadyClock::now()));
      } else if (panelShown_ && (decoderBehindClock_ || heldPicture_)) {
        catchUpPicture(lock);
        continue;
      } else {
        lock.unlock();
        prepare();
        lock.lock();
      }
      if (quit_ || rewindRequested_) continue;
      if (mode_ == PlaybackMode::Playing) {
        playStep(lock);
      } else {
        wake_.wait(lock);
      }
    }
  } catch (const std::exception&) {
    // Only running out of memory gets here; the device gives up on this clip.
    if (!lock.owns_lock()) lock.lock();
    failPlay();
  }
}

// A hidden picture of a clip without sound needs no decoding: its clock and its end, known
// from an earlier play, are all that is needed for the play to end on time.
bool MediaDevice::runsOnClockAlone() const {
  return !panelShown_ && clip_->hasPicture() && !clip_->decodesSound() && foundEnd_.has_value();
}

// Once a whole play of a small clip without sound was shown, the plays after it show its
// pictures again from the replay cache, by the clock alone.
bool MediaDevice::runsFromReplay() const {
  return panelShown_ && foundEnd_.has_value() && replay_.completeAt(pictureSize_);
}

void MediaDevice::offerReplayedPicture(ClipTime position) {
  const std::size_t index = replay_.indexAt(position);
  if (replayShown_ == index) return;
  replayShown_ = index;
  offerPicture(replay_.picture(index));
}

// Playing again from the start only sets the clock back; the decoder follows when the
// panel appears.
void MediaDevice::skipRewind() {
  rewindRequested_ = false;
  replayShown_.reset();
  decoderBehindClock_ = true;
  const Instant now = SteadyClock::now();
  clock_.jumpTo(start_, now);
  applyRunState(now);
}

// The panel has appeared: it is offered the picture of the clock's position, the one held
// back while it could not be seen or, when the clock ran on alone, the one decoded from
// the start up to that position.
void MediaDevice::catchUpPicture(std::unique_lock<std::mutex>& lock) {
  const ClipTime position = clock_.position(SteadyClock::now());
  const QSize size = pictureSize_;
  const bool behind = std::exchange(decoderBehindClock_, false);
  auto held = std::exchange(heldPicture_, std::nullopt);
  replay_.abandonRecording();  // the pictures before this one were not shown
  lock.unlock();
  const bool decoded = !behind || decodeUpTo(position);
  const DecodedPicture* picture = behind ? (nextPicture_ ? &*nextPicture_ : nullptr) : (held ? &*held : nullptr);
  QImage image = decoded && picture != nullptr ? converter_.convert(*picture->frame, size) : QImage{};
  lock.lock();
  if (!decoded) {
    failPlay();
    return;
  }
  if (!image.isNull() && !quit_) offerPicture(std::move(image));
  if (behind && nextPicture_ && nextPicture_->time <= position) nextPicture_.reset();
}

bool MediaDevice::decodeUpTo(ClipTime position) {
  if (!rewind()) return false;
  while (nextPicture_ && nextPicture_->endTime() <= position) {
    auto following = clip_->nextPicture();
    if (!following) break;  // the last picture stays for a position past the end
    pictureEnd_ = std::max(pictureEnd_, following->endTime());
    nextPicture_ = std::move(following);
  }
  return true;
}

// One turn of playing: show the picture that is due, end the play, or sleep until one of
// them or a command comes.
void MediaDevice::playStep(std::unique_lock<std::mutex>& lock) {
  const Instant now = SteadyClock::now();
  if (audioOutput_ && clock_.running()) {
    if (auto heard = audioOutput_->takeHeardPosition()) clock_.follow(*heard);
  }
  const ClipTime position = clock_.position(now);
  const bool fromReplay = runsFromReplay();
  if (runsOnClockAlone() || fromReplay) {
    if (fromReplay) offerReplayedPicture(position);
    if (position >= *foundEnd_) {
      finishPlay(now, *foundEnd_);
    } else {
      ClipTime sleep = *foundEnd_ - position;
      if (const auto next = fromReplay ? replay_.nextAfter(position) : std::nullopt) sleep = std::min(sleep, *next - position);
      wake_.wait_until(lock, now + sleep);
    }
  } else if (nextPicture_ && nextPicture_->time <= position) {
    showDuePicture(lock, now, position);
  } else if (hasEnded(position)) {
    finishPlay(now, endTime());
  } else {
    wake_.wait_until(lock, wakeTime(now, position));
  }
}

// Decodes ahead: the next picture and a little sound, so that a play starts at once.
void MediaDevice::prepare() {
  if (!nextPicture_ && !clip_->pictureFinished()) {
    nextPicture_ = clip_->nextPicture();
    if (nextPicture_) pictureEnd_ = std::max(pictureEnd_, nextPicture_->endTime());
  }
  if (audioOutput_ && clip_->decodesSound()) {
    while (audioOutput_->buffer().bufferedDuration() < soundLead) {
      auto chunk = clip_->nextSound();
      if (!chunk) break;
      soundEnd_ = std::max(soundEnd_, chunk->endTime());
      audioOutput_->buffer().append(std::move(*chunk));
    }
  }
  // Sound that is not played still gives the clip its length.
  if (!clip_->hasPicture() && !clip_->decodesSound()) clip_->skipInputUntil(ClipTime::max());
}

// Runs while the device is idle (the run state is off during a rewind), so the sound
// buffer can be emptied without racing the audio device.
bool MediaDevice::rewind() {
  if (audioOutput_) {
    audioOutput_->discardQueued();
    audioOutput_->buffer().clear();
  }
  nextPicture_.reset();
  heldPicture_.reset();
  pictureEnd_ = soundEnd_ = ClipTime{0};
  if (!clip_->rewind()) return false;
  if (clip_->hasPicture()) {
    nextPicture_ = clip_->nextPicture(firstPicturePacketLimit);
    if (!nextPicture_) return false;
    pictureEnd_ = nextPicture_->endTime();
  }
  prepare();
  if (clip_->hasPicture()) return true;
  return clip_->decodesSound() ? !audioOutput_->buffer().empty() : clip_->undecodedSoundEndTime() > start_;
}

void MediaDevice::finishRewind(bool rewound) {
  rewindRequested_ = false;
  if (!rewound) {
    failPlay();
    return;
  }
  if (!clip_->decodesSound()) replay_.begin(pictureSize_);
  const Instant now = SteadyClock::now();
  clock_.jumpTo(start_, now);
  applyRunState(now);
}

void MediaDevice::skipOverduePictures(ClipTime position, Instant now) {
  if (now - lastShownAt_ > longestPictureGap) return;
  while (nextPicture_ && nextPicture_->endTime() <= position) {
    auto following = clip_->nextPicture();
    if (!following) return;  // the last picture is always shown
    pictureEnd_ = std::max(pictureEnd_, following->endTime());
    nextPicture_ = std::move(following);
  }
}

// Converts outside the lock; the picture is offered only if playing still goes on,
// and otherwise kept for the next play.
void MediaDevice::showDuePicture(std::unique_lock<std::mutex>& lock, Instant now, ClipTime position) {
  const QSize size = pictureSize_;
  const bool shown = panelShown_;
  const ClipTime due = nextPicture_->time;
  lock.unlock();
  skipOverduePictures(position, now);
  QImage picture = shown ? converter_.convert(*nextPicture_->frame, size) : QImage{};
  lock.lock();
  if (mode_ != PlaybackMode::Playing || rewindRequested_ || quit_) return;
  // A play whose pictures were skipped or not shown is not kept for replaying.
  if (picture.isNull() || nextPicture_->time != due) replay_.abandonRecording();
  if (!picture.isNull()) replay_.add(nextPicture_->time, picture);
  if (!shown) heldPicture_ = std::move(nextPicture_);
  if (!picture.isNull()) offerPicture(std::move(picture));
  nextPicture_.reset();
  lastShownAt_ = now;
}

ClipTime MediaDevice::endTime() const {
  return std::max({pictureEnd_, soundEnd_, clip_->undecodedSoundEndTime(), start_ + shortestPlay});
}

bool MediaDevice::hasEnded(ClipTime position) const {
  const bool pictureDone = clip_->pictureFinished() && !nextPicture_;
  if (!pictureDone || !clip_->inputEnded() || !clip_->soundFinished()) return false;
  const bool soundPlayedOut = !audioOutput_ || audioOutput_->buffer().empty();
  return position >= endTime() + (soundPlayedOut ? ClipTime{0} : stalledSoundGrace);
}

PlaybackClock::Instant MediaDevice::wakeTime(Instant now, ClipTime position) const {
  Instant wake = now + longestSleep;
  if (nextPicture_) {
    wake = std::min(wake, now + std::max(ClipTime{0}, nextPicture_->time - position));
  } else if (clip_->pictureFinished() && clip_->inputEnded()) {
    const ClipTime untilEnd = endTime() - position;
    wake = std::min(wake, untilEnd > ClipTime{0} ? now + untilEnd : now + playOutPoll);
  }
  return wake;
}

void MediaDevice::finishPlay(Instant now, ClipTime end) {
  foundEnd_ = end;
  replay_.finish(end);
  mode_ = PlaybackMode::Stopped;
  atEnd_ = true;
  clock_.stop(now);
  clock_.jumpTo(end, now);
  applyRunState(now);
  length_ = end - start_;
  if (playNoticePending_) {
    playNoticePending_ = false;
    listener_.commandEnded(NotifyOutcome::Successful);
  }
}

void MediaDevice::failPlay() {
  broken_ = true;
  replay_.abandonRecording();
  mode_ = PlaybackMode::Stopped;
  applyRunState(SteadyClock::now());
  if (playNoticePending_) {
    playNoticePending_ = false;
    listener_.commandEnded(NotifyOutcome::Failure);
  }
}

void MediaDevice::applyRunState(Instant now) {
  const bool running = mode_ == PlaybackMode::Playing && !rewindRequested_ && !broken_ && !quit_;
  if (running) {
    clock_.start(now);
  } else {
    clock_.stop(now);
  }
  if (audioOutput_) audioOutput_->setPlaying(running);
  wake_.notify_all();
}

void MediaDevice::abortPlayNotice() {
  if (!playNoticePending_) return;
  playNoticePending_ = false;
  listener_.commandEnded(NotifyOutcome::Aborted);
}

void MediaDevice::offerPicture(QImage picture) {
  if (presenter_ && presenter_->present(picture)) return;
  offeredPicture_ = std::move(picture);
  if (pictureOfferPending_) return;
  pictureOfferPending_ = true;
  listener_.pictureReady();
}

}  // namespace platform
