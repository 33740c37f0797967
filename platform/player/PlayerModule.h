#pragma once

#include <future>
#include <string>

#include "platform/window/WindowedControlFactory.h"

namespace platform {

// The media player control of the shell, loaded from the module beside the program
// (`modules/ulix-player.so`) on a thread of its own from the shell's first moment. The media stack
// (FFmpeg, SDL and the hundred libraries they bring) then loads while the lesson window and
// its page are being made, instead of before the program starts; the about window's emblem,
// the only clip the shell plays, waits for it when its control is made.
class PlayerModule {
 public:
  explicit PlayerModule(std::string modulePath);
  ~PlayerModule();
  PlayerModule(const PlayerModule&) = delete;
  PlayerModule& operator=(const PlayerModule&) = delete;

  // A factory that waits for the module, then makes its control. Without the module it
  // makes no widget, so the control has no player, as with a missing device.
  WindowedControlFactory factory();

  using MakeControl = QWidget* (*)(skin::Control&, QWidget*);

 private:

  std::shared_future<MakeControl> loading_;
};

}  // namespace platform
