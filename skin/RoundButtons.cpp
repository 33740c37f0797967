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
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    handlers.add(pairs_[i].unlitName + "MouseMove", [this, i](const Event& event) { enter(*pairs_[i].unlit, event); });
    handlers.add(pairs_[i].litName + "MouseMove", [this, i](const Event& event) { leave(*pairs_[i].unlit, event); });
  }
}

void RoundButtons::attach(Form& form, Control* statusLine) {
  for (Pair& pair : pairs_) pair.unlit = &form.control(pair.unlitName);
  statusLine_ = statusLine;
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
