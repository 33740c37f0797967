#pragma once

#include <string>
#include <vector>

#include "skin/Events.h"
#include "skin/HandlerTable.h"

namespace skin {

class Control;
class Form;

// The hot zone of a 50 x 50 round button: the circle of radius 21 round the tile's point
// 25, 25. Comparing the integer sum of squares with 441 gives the same outcome as the
// distance with 21; exactly 441 is neither inside nor outside.
int hotZoneDistanceSquared(int x, int y);
inline bool insideHotZone(int x, int y) { return hotZoneDistanceSquared(x, y) < 441; }
inline bool outsideHotZone(int x, int y) { return hotZoneDistanceSquared(x, y) > 441; }
// The hot zone's radius, for drawing round a focused round button.
inline constexpr int hotZoneRadius = 21;

// A window's round button pairs: each a lit picture with the click action and, above it,
// an unlit picture that hides while the pointer is inside the hot zone. Offers two move
// handlers to the layouts: "lightButton" on every unlit face, "dimButton" on every lit face;
// each finds its pair by the control that fired it. The window's background resets them all.
// With a status line, lighting a button writes its unlit picture's hint.
class RoundButtons {
 public:
  void addPair(std::string litName, std::string unlitName);
  void registerHandlers(HandlerTable& handlers);
  // Finds the pictures once the layout is loaded, and follows the window's keyboard focus;
  // statusLine may be null.
  void attach(Form& form, Control* statusLine);

  // Hot-zone entry on a move over an unlit picture, exit on a move over a lit one.
  void enter(Control& unlit, const Event& event);
  void leave(Control& unlit, const Event& event);
  // Shows every unlit picture in the order the pairs were added, then empties the status line.
  void reset();
  // Writes a hint-only hotspot's hint (the fold-out handles, the glyphs).
  void writeHint(const Control& hotspot);

 private:
  struct Pair {
    std::string litName;
    std::string unlitName;
    Control* lit = nullptr;
    Control* unlit = nullptr;
  };
  Control* unlitFaceOf(const Control* face) const;
  void focusMoved(Control* previous, Control* current);

  std::vector<Pair> pairs_;
  Control* statusLine_ = nullptr;
};

}  // namespace skin
