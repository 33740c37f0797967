#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace skin {

// The keys the windows bind. The platform translates its own key input into these in one
// place; a key the skin does not name arrives as Other and is bound to nothing.
enum class Key { Other, Tab, Enter, Space, Escape, Backspace, Left, Right, Home, F1, F3, Equal, Plus, Minus, Zero, F, P, Q, R, S };

// A key with the modifiers held. Plus arrives without Shift, whichever key produced it,
// so that Ctrl++ is one chord on every keyboard.
struct KeyChord {
  Key key = Key::Other;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  friend auto operator<=>(const KeyChord&, const KeyChord&) = default;
};

// The chord a layout names: modifiers and a key joined by "+", as "Ctrl+Shift+S", "Alt+Left",
// "Ctrl+Plus"; nullopt for an unknown name.
std::optional<KeyChord> keyChordNamed(std::string_view text);

// Whole wheel notches from turns in eighths of a degree: a mouse wheel turns 120 a notch, a
// touchpad many small turns that add up to one; turning back drops what was left over.
class WheelNotches {
 public:
  static constexpr int notch = 120;
  // The notches this turn completes, negative when turned down.
  int turned(int eighths);

 private:
  int left_ = 0;
};

}  // namespace skin
