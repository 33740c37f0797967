#pragma once

#include <string_view>

namespace platform {

// Prepares the process before the QApplication is made: the font aliases shipped in the
// program's folder ("fonts/ulix-fonts.conf") unless the user chose a fontconfig file, and
// the X11 platform unless another is chosen, one plain line instead of Qt's abort when there is
// no display or memory runs out. A program that the machine's limits would not let start
// ("ulix", "viewer" or "q7": too small an address space, a full /dev/shm) says why on stderr
// and in a box, and ends with status 1.
void prepareApplication(std::string_view program);

}  // namespace platform
