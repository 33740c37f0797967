#pragma once

#include <QColor>
#include <QFont>

#include "skin/Palette.h"

namespace platform {

// The Qt font for a skin font. Family names such as "MS Sans Serif" are resolved by
// fontconfig through the alias file shipped beside the programs; the height is in pixels.
QFont fontFor(const skin::Font& font);

QColor colourFor(const skin::Colour& colour);

}  // namespace platform
