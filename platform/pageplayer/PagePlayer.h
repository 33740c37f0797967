#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QImage>

#include "platform/pageplayer/ClipPlayback.h"
#include "platform/pageplayer/FrameMemory.h"
#include "platform/pageplayer/PagePlayerProtocol.h"

namespace platform::page_player {

// The player process of one clip or sound of a page: it takes the shell's commands from
// standard input until that closes, plays, and reports on standard output, leaving each
// picture in a frame memory slot the shell has released.
class PagePlayer {
 public:
  PagePlayer(FrameMemory& frames, int commandInput, int eventOutput);
  ~PagePlayer();

  // Opens the clip of the clip descriptor and runs until the shell goes; the exit status.
  int run();

 private:
  std::unique_ptr<ClipPlayback> open();
  void handle(const Message& command);
  void wakeUp();
  void readCommands();
  void takeWakeUps();
  void offerPicture();
  void runEnded();
  void send(const Message& event);
  void sendState();

  FrameMemory& frames_;
  int commandInput_;
  int eventOutput_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::unique_ptr<ClipPlayback> playback_;
  std::string pendingInput_;
  bool inputEnded_ = false;
  bool slotFree_[FrameMemory::slotCount] = {true, true};
  int nextSlot_ = 0;
  std::optional<QImage> waitingPicture_;  // the latest picture, kept until a slot is free
  long long runsWanted_ = 1;              // 0 for ever
  long long runsDone_ = 0;
};

}  // namespace platform::page_player
