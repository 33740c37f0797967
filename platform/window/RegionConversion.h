#pragma once

#include <QRegion>

#include "skin/Region.h"

namespace platform {

// The same pixels as a Qt region, rows with equal spans joined into bands.
QRegion regionFor(const skin::Region& region);

}  // namespace platform
