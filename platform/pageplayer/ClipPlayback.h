#pragma once

#include <QImage>
#include <QSize>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/media/WindowPresenter.h"

namespace platform::page_player {

// One clip or sound of a page, as the player plays it: the media device for clips and
// sampled sound, the synthesiser for MIDI. Commands come from the player's main thread;
// `wake` may be called from any thread, when a picture is ready or a run has ended, and the
// player then asks from its main thread.
class ClipPlayback {
 public:
  enum class Mode { Stopped, Playing, Paused };

  virtual ~ClipPlayback() = default;

  virtual bool hasPicture() const = 0;
  virtual QSize naturalSize() const = 0;
  virtual std::chrono::milliseconds length() const = 0;

  // The area the picture is shown in; an empty one when it is not seen.
  virtual void setArea(QSize area) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  virtual Mode mode() const = 0;
  // Where the play stands, from the start; a play stopped stands at the start.
  virtual std::chrono::milliseconds position() const = 0;
  // Goes to `position` and plays, pauses or stays stopped from there as it did.
  virtual void seek(std::chrono::milliseconds position) = 0;
  // How loud it plays: 1 as recorded, 0 silent.
  virtual void setVolume(double gain) = 0;

  // What puts the pictures straight into the clip's window from the playback's own thread; a
  // picture it does not take comes through takePicture.
  virtual void setPresenter(std::shared_ptr<WindowPresenter> presenter) { (void)presenter; }
  virtual std::optional<QImage> takePicture() = 0;
  // True once for each run that played through to its end.
  virtual bool takeRunEnded() = 0;
};

}  // namespace platform::page_player
