#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/pageplayer/ClipPlayback.h"
#include "platform/pageplayer/ClipWindow.h"
#include "platform/pageplayer/PagePlayerProtocol.h"

namespace platform::page_player {

// The player process of one clip or sound of a page: it takes the shell's commands from
// standard input until that closes, plays, shows the clip's pictures in a window of its own
// inside the shell's, and reports on standard output.
class PagePlayer {
 public:
  PagePlayer(int commandInput, int eventOutput);
  ~PagePlayer();

  // Opens the clip of the clip descriptor and runs until the shell goes; the exit status.
  int run();

 private:
  std::unique_ptr<ClipPlayback> open();
  void handle(const Message& command);
  void press(ClipWindow::Press control);
  void playOrGoOn();
  void wakeUp();
  void readCommands();
  void takeWakeUps();
  void takeWindowEvents();
  void showPicture();
  void showFullScreen(bool fullScreen);
  void runEnded();
  void send(const Message& event);
  void sendState();

  int commandInput_;
  int eventOutput_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::unique_ptr<ClipPlayback> playback_;
  std::unique_ptr<ClipWindow> window_;
  QImage latestPicture_;
  std::string pendingInput_;
  bool inputEnded_ = false;
  long long runsWanted_ = 1;  // 0 for ever
  long long runsDone_ = 0;
};

}  // namespace platform::page_player
