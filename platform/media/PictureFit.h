#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// The area a picture is shown in: the display panel's client area, or the rectangle the
// caller set. Into a rectangle the picture is scaled up or down; into a panel it is only
// made smaller, so that pictures that fit are shown sharp at their natural size.
struct DisplayArea {
  QRect rect;
  bool enlarge = false;
};

// Where a picture of display size `natural` (pixel aspect already applied) sits in `area`:
// as large as the rule allows with its aspect ratio kept, centred. An empty picture or
// area leaves the picture at its natural size at the area's top left corner.
QRect fitPicture(QSize natural, const DisplayArea& area);

}  // namespace platform
