#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/MediaTypes.h"
#include "platform/media/PictureFit.h"
#include "platform/media/PlaybackContinuation.h"

namespace platform {

class FrameView;
class MediaDevice;
class NoticeReceiver;
class PanelWatcher;

// The media player control: a hidden control that owns at most one open playback device,
// draws the clip's pictures into a display panel of the form and raises OnNotify on the
// user-interface thread when a command sent with notification ends. Create and use it on
// the user-interface thread, once the QApplication exists.
class MediaPlayer {
 public:
  MediaPlayer();
  ~MediaPlayer();  // closes the device
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  void setFileName(const std::string& utf8Path);
  // The panel the pictures are drawn into, from the next Open on (at once when a clip
  // with a picture is open); nullptr for none. The panel keeps its mouse input, its
  // children and its background around the picture. While the panel cannot be seen,
  // the device spends nothing on pictures (see MediaDevice::setPanelShown).
  void setDisplayWindow(QWidget* panel);

  // Opens the file named, the kind of device taken from its content, closing the device
  // already open first. Throws MediaError with the device's text when that fails.
  void Open();
  // Opens as Open does and goes on with a play kept until now by its clock alone.
  void openContinuing(const PlaybackContinuation& continuation);
  void Close();
  // Scales the picture into this rectangle of the display window, its aspect ratio kept;
  // without one the picture is fitted into the whole panel (see fitPicture).
  void DisplayRect(int left, int top, int width, int height);
  // For the next command only: true asks for a notice when it ends, false for none.
  // Without it Play asks for one and the other commands do not.
  void Notify(bool value);
  // Play, Pause and Stop throw MediaError "No MCI device open" when no device is open.
  void Play();   // from the current position; from the start when that is the end
  void Pause();  // pauses while playing, resumes while paused, else does nothing
  void Stop();   // halts where playback is

  // The outcome of the latest notice handled; Successful before the first.
  NotifyOutcome lastOutcome() const { return lastOutcome_; }
  void setOnNotify(std::function<void(NotifyOutcome)> handler);

  // What the device is doing, for the windows' buttons and for tests.
  PlaybackMode mode() const;
  std::int64_t positionMs() const;
  std::int64_t lengthMs() const;
  // Pictures handed to the display window since the last Open.
  std::uint64_t framesPresented() const;

 private:
  void openDevice(const std::optional<PlaybackContinuation>& continuation);
  std::optional<bool> takeNotifyRequest();
  MediaDevice& requireDevice();
  void attachFrameView();
  std::optional<DisplayArea> displayArea() const;
  QRect pictureArea() const;
  void closeDevice();
  void handleNotice(NotifyOutcome outcome);
  void handlePicture();

  std::unique_ptr<NoticeReceiver> receiver_;  // first: it outlives the device that posts to it
  std::string fileName_;
  QPointer<QWidget> displayWindow_;
  QPointer<FrameView> frameView_;
  std::unique_ptr<PanelWatcher> panelWatcher_;
  std::optional<QRect> displayRect_;
  std::optional<bool> notifyRequest_;
  NotifyOutcome lastOutcome_ = NotifyOutcome::Successful;
  std::function<void(NotifyOutcome)> onNotify_;
  std::uint64_t framesPresented_ = 0;
  std::unique_ptr<MediaDevice> device_;
};

}  // namespace platform
