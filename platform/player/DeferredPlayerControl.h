#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "platform/window/WindowedControlFactory.h"
#include "skin/Geometry.h"
#include "skin/MediaControl.h"

namespace skin {
class Control;
}

namespace platform {

class ClockPlayback;
class PanelWatcher;
class PlayerModule;
class SurveyProcess;

// The shell's media control, which keeps the player module out of the shell until a picture
// is to be seen. The clip its survey found to run on its clock (the about window's emblem) is
// opened on the survey's verdict and played by its clock alone, with the same notices; when
// its panel first appears, the module is loaded and its control takes the play over at the
// clock's position, attached to the layout's control in this one's place. Any other clip
// goes to the module's control at once.
class DeferredPlayerControl : public QWidget, public skin::MediaControl {
 public:
  DeferredPlayerControl(skin::Control& control, QWidget* parent, PlayerModule& module, SurveyProcess* survey);
  ~DeferredPlayerControl() override;

  void setFileName(const std::string& path) override;
  void Open() override;
  void DisplayRect(int left, int top, int width, int height) override;
  void Notify(bool value) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  bool Playing() const override;
  void Close() override;

  // Makes the control for the media control of a layout; `survey` may be null.
  static WindowedControlFactory factory(PlayerModule& module, SurveyProcess* survey);

 private:
  bool surveyed() const;
  void openOnClock();
  void closeClock();
  void watchPanel();
  void takeOver();
  void continueInPlayer();
  ClockPlayback& requireOpen();
  std::optional<bool> takeNotifyRequest();
  void fireNotice(int outcome);

  skin::Control& control_;
  PlayerModule& module_;
  SurveyProcess* survey_;
  std::string fileName_;
  std::optional<skin::Rect> displayRect_;
  std::optional<bool> notifyRequest_;
  std::unique_ptr<ClockPlayback> clock_;  // while the clip is open on its clock
  std::unique_ptr<PanelWatcher> panelWatcher_;
  // The module's control, once it has taken over: its widget and its media interface.
  QWidget* playerWidget_ = nullptr;
  skin::MediaControl* player_ = nullptr;
  bool tookOver_ = false;
};

}  // namespace platform
