#pragma once

#include <QWidget>
#include <memory>

#include "platform/media/MediaPlayer.h"
#include "platform/window/WindowedControlFactory.h"
#include "skin/Control.h"
#include "skin/MediaControl.h"

namespace platform {

// The media player control `mp` of a window: the media device behind the skin's interface.
// Its own widget is never shown; the pictures go into the panel its layout names as display,
// and the device's notices reach the control's Notify handler on the user-interface thread.
class PlayerControl : public QWidget, public skin::MediaControl {
 public:
  PlayerControl(skin::Control& control, QWidget* parent);

  void setFileName(const std::string& path) override { player_.setFileName(path); }
  void Open() override;
  // Opens as Open does and goes on with a play kept until now by its clock alone.
  void openContinuing(const PlaybackContinuation& continuation);
  void DisplayRect(int left, int top, int width, int height) override { player_.DisplayRect(left, top, width, height); }
  void Notify(bool value) override { player_.Notify(value); }
  void Play() override { player_.Play(); }
  void Pause() override { player_.Pause(); }
  void Stop() override { player_.Stop(); }
  bool Playing() const override { return player_.mode() == PlaybackMode::Playing; }
  void Close() override { player_.Close(); }

  MediaPlayer& player() { return player_; }

  // Makes the control for a media control of a layout.
  static WindowedControlFactory factory();

 private:
  void findDisplay();

  skin::Control& control_;
  MediaPlayer player_;
};

}  // namespace platform
