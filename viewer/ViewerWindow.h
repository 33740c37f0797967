#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/SharedPageCell.h"
#include "skin/Form.h"
#include "skin/RoundButtons.h"

// The video viewer's only window: one clip in a framed panel, with play, pause and stop.
// Which clip, and where the clips lie, is decided once while the window is created.
class ViewerWindow : public skin::Form {
 public:
  // `clipArgument` is the command line's clip name, empty without one.
  ViewerWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, std::string clipArgument);

  void openClip();
  void releasePageCell();
  void play();
  void pause();
  void stop();
  // The keyboard's Space: pause while playing, play otherwise; Home: the clip from its start.
  void togglePlayback();
  void playFromStart();
  void closeViewer();

 private:
  skin::HandlerTable handlers();
  void enterNoFileState();
  std::string chooseClip();
  skin::MediaControl& media() const;

  std::string clipArgument_;
  std::string contentRoot_;  // the folder holding "animation/", or empty
  std::int32_t viewerState_;  // ContentLocation's normal or no-file state
  std::unique_ptr<platform::SharedPageCell> pageCell_;  // held only without an argument
  skin::RoundButtons buttons_;
};
