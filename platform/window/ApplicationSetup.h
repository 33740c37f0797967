#pragma once

namespace platform {

// Prepares the process before the QApplication is made: the font aliases shipped in the
// program's folder ("fonts/ulix-fonts.conf") unless the user chose a fontconfig file, and
// the X11 platform unless another is chosen, and one plain line instead of Qt's abort when
// there is no display.
void prepareApplication();

}  // namespace platform
