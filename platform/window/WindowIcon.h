#pragma once

namespace platform {

// Gives every window of the program the course's icon, which the window manager shows in
// the taskbar and the window switcher (the X property _NET_WM_ICON). The icon is the one
// of the menu entry, carried inside the program at several sizes so that each place gets
// a sharp one. Call once the QApplication exists.
void useApplicationIcon();

}  // namespace platform
