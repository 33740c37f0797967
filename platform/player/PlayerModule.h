#pragma once

#include <string>

namespace platform {

struct PlayerModuleEntries;

// The player module beside the program (`modules/ulix-player.so`): the media player control
// and the media stack it needs (FFmpeg, SDL and the hundred libraries they bring), which the
// shell loads only when a clip is to be seen, and its survey process at once.
class PlayerModule {
 public:
  explicit PlayerModule(std::string modulePath) : path_(std::move(modulePath)) {}
  PlayerModule(const PlayerModule&) = delete;
  PlayerModule& operator=(const PlayerModule&) = delete;

  // Loads the module on the first call; nothing when it cannot be loaded. It then stays
  // loaded for the program's life: the widgets it made live until the end.
  const PlayerModuleEntries* entries();

 private:
  std::string path_;
  bool tried_ = false;
  const PlayerModuleEntries* entries_ = nullptr;
};

}  // namespace platform
