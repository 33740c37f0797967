#pragma once

namespace platform {

// Prepares the process before the QApplication is made: the font aliases shipped in the
// program's folder ("fonts/ulix-fonts.conf") unless the user chose a fontconfig file, and
// the X11 platform unless another is chosen.
void prepareApplication();

}  // namespace platform
