#pragma once

class QWidget;

namespace skin {
class Control;
}

// The one symbol the player module offers: makes a PlayerControl for `control` as a child
// of `parent`, owned by it.
extern "C" QWidget* ulixMakePlayerControl(skin::Control& control, QWidget* parent);

namespace platform {
inline constexpr const char* playerModuleEntryName = "ulixMakePlayerControl";
}
