#include "platform/player/PlayerModuleEntry.h"

#include "platform/player/PlayerControl.h"

extern "C" __attribute__((visibility("default"))) QWidget* ulixMakePlayerControl(skin::Control& control, QWidget* parent) {
  return new platform::PlayerControl(control, parent);  // owned by its Qt parent
}
