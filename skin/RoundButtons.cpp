#include "skin/RoundButtons.h"

#include "skin/Control.h"
#include "skin/Form.h"

namespace skin {

int hotZoneDistanceSquared(int x, int y) {
  const int dx = x >= 25 ? x - 25 : 25 - x;
  const int dy = y >= 25 ? y - 25 : 25 - y;
  return dx * dx + dy * dy;
}

void RoundButtons::addPair(std::string litName, std::string unlitName) {
  pairs_.push_back({std::move(litName), std::move(unlitName), nullptr});
}

void RoundButtons::registerHandlers(HandlerTable& handlers) {
  handlers.add("lightButton", [this](const Event& event) {
    if (Control* unlit = unlitFaceOf(event.source)) enter(*unlit, event);
  });
  handlers.add("dimButton", [this](const Event& event) {
    if (Control* unlit = unlitFaceOf(event.source)) leave(*unlit, event);
  });
}

void RoundButtons::attach(Form& form, Control* statusLine) {
  for (Pair& pair : pairs_) {
    pair.lit = &form.control(pair.litName);
    pair.unlit = &form.control(pair.unlitName);
    // The lit face is the one a click or a key acts on: it answers to the button's name.
    pair.lit->setHint(pair.unlit->hint());
    pair.lit->setSpokenName(pair.unlit->spokenName());
  }
  statusLine_ = statusLine;
  form.focus().addListener([this](Control* previous, Control* current) { focusMoved(previous, current); });
}

// A focused round button shows its lit face and its hint, as under the pointer; any other
// focused control with a hint writes it too. The focus moving into the page clears the line,
// so that it never names a button the keyboard has left.
void RoundButtons::focusMoved(Control* previous, Control* current) {
  if (Control* unlit = unlitFaceOf(previous)) unlit->setVisible(true);
  if (!current) return;
  if (Control* unlit = unlitFaceOf(current)) unlit->setVisible(false);
  if (!statusLine_) return;
  if (!current->hint().empty()) statusLine_->setCaption(current->hint());
  else if (current->windowed() && previous && !previous->hint().empty()) statusLine_->setCaption("");
}

// The unlit face of the pair that `face` (either of its two pictures) belongs to.
Control* RoundButtons::unlitFaceOf(const Control* face) const {
  for (const Pair& pair : pairs_)
    if (face == pair.lit || face == pair.unlit) return pair.unlit;
  return nullptr;
}

void RoundButtons::enter(Control& unlit, const Event& event) {
  if (!insideHotZone(event.x, event.y)) return;
  unlit.setVisible(false);
  if (statusLine_) statusLine_->setCaption(unlit.hint());
}

void RoundButtons::leave(Control& unlit, const Event& event) {
  if (outsideHotZone(event.x, event.y)) unlit.setVisible(true);
}

void RoundButtons::reset() {
  for (Pair& pair : pairs_) pair.unlit->setVisible(true);
  if (statusLine_) statusLine_->setCaption("");
}

void RoundButtons::writeHint(const Control& hotspot) {
  if (statusLine_) statusLine_->setCaption(hotspot.hint());
}

}  // namespace skin
