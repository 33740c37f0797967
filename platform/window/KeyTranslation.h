#pragma once

#include <QKeyEvent>

#include "skin/Keys.h"

namespace platform {

// The one place where Qt's key input becomes the skin's: the key and the modifiers held.
skin::KeyChord chordFor(const QKeyEvent& event);

}  // namespace platform
