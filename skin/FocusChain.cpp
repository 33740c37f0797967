#include "skin/FocusChain.h"

#include <algorithm>

#include "skin/Control.h"
#include "skin/Form.h"

namespace skin {

namespace {

bool isGraphicStop(const Control& control) {
  return !control.windowed() && control.handles(EventKind::Click) && control.showing() && control.enabled();
}

bool isWindowedStop(const Control& control) { return control.kind() == ControlKind::HtmlView && control.showing(); }

}  // namespace

std::vector<Control*> FocusChain::stops() const {
  std::vector<Control*> result;
  for (const auto& control : form_.controls())
    if (isGraphicStop(*control)) result.push_back(control.get());
  for (const auto& control : form_.controls())
    if (isWindowedStop(*control)) result.push_back(control.get());
  return result;
}

Control* FocusChain::step(bool backwards) {
  const std::vector<Control*> all = stops();
  if (all.empty()) {
    focus(nullptr);
    return nullptr;
  }
  const auto at = std::find(all.begin(), all.end(), current_);
  const auto count = static_cast<std::ptrdiff_t>(all.size());
  std::ptrdiff_t index = 0;
  if (at == all.end()) index = backwards ? count - 1 : 0;
  else index = ((at - all.begin()) + (backwards ? count - 1 : 1)) % count;
  reachedBackwards_ = backwards;
  focus(all[static_cast<std::size_t>(index)]);
  reachedBackwards_ = false;
  return current_;
}

void FocusChain::focus(Control* stop) {
  if (stop == current_) return;
  Control* previous = current_;
  current_ = stop;
  for (const Listener& listener : listeners_) listener(previous, current_);
}

bool FocusChain::press() {
  if (!current_ || current_->windowed()) return false;
  if (!isGraphicStop(*current_)) {
    focus(nullptr);
    return false;
  }
  Event click;
  click.kind = EventKind::Click;
  click.button = MouseButton::Left;
  current_->fire(click);
  return true;
}

}  // namespace skin
