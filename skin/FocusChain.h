#pragma once

#include <functional>
#include <vector>

namespace skin {

class Control;
class Form;

// The keyboard focus of a skinned window. Its stops are the controls a click acts on (round
// buttons, dotted strips, glyphs, flat buttons, clickable labels) that are showing and
// enabled now, in layout order, then the window's HTML views: a panel's buttons join the
// chain only while the panel is folded out. Tab and Shift+Tab step through the stops and
// round from the last to the first; Enter or Space on a graphic stop clicks it. A windowed
// stop (the page) takes the focus itself: the chain only records that it is there.
class FocusChain {
 public:
  using Listener = std::function<void(Control* previous, Control* current)>;

  explicit FocusChain(Form& form) : form_(form) {}

  std::vector<Control*> stops() const;
  Control* current() const { return current_; }

  // One step forwards or backwards from the current stop; from no stop, to the first or the
  // last. Returns the stop reached, null when the window has none.
  Control* step(bool backwards);
  // Focuses a stop (null: none).
  void focus(Control* stop);
  // While the listeners are told of a step: whether it went backwards, so that a page
  // entered with Shift+Tab starts at its last link.
  bool reachedBackwards() const { return reachedBackwards_; }
  // Clicks the current graphic stop as the pointer would; false when there is none.
  bool press();

  // Told of every change of focus.
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  Form& form_;
  Control* current_ = nullptr;
  bool reachedBackwards_ = false;
  std::vector<Listener> listeners_;
};

}  // namespace skin
