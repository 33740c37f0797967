#include "skin/Keys.h"

#include <array>
#include <utility>

namespace skin {

namespace {

constexpr std::array<std::pair<Key, std::string_view>, 19> keyNames{{
    {Key::Tab, "Tab"},       {Key::Enter, "Enter"}, {Key::Space, "Space"}, {Key::Escape, "Escape"},
    {Key::Backspace, "Backspace"}, {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Home, "Home"},
    {Key::F1, "F1"},         {Key::F3, "F3"},       {Key::Equal, "Equal"}, {Key::Plus, "Plus"},
    {Key::Minus, "Minus"},   {Key::Zero, "0"},      {Key::F, "F"},         {Key::P, "P"},
    {Key::Q, "Q"},           {Key::R, "R"},         {Key::S, "S"},
}};

std::optional<Key> keyNamed(std::string_view name) {
  for (const auto& [key, keyName] : keyNames)
    if (keyName == name) return key;
  return std::nullopt;
}

}  // namespace

std::optional<KeyChord> keyChordNamed(std::string_view text) {
  KeyChord chord;
  for (;;) {
    const auto plus = text.find('+');
    if (plus == std::string_view::npos) break;
    const std::string_view modifier = text.substr(0, plus);
    if (modifier == "Ctrl") chord.ctrl = true;
    else if (modifier == "Alt") chord.alt = true;
    else if (modifier == "Shift") chord.shift = true;
    else return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  const auto key = keyNamed(text);
  if (!key) return std::nullopt;
  chord.key = *key;
  return chord;
}

int WheelNotches::turned(int eighths) {
  if ((eighths > 0 && left_ < 0) || (eighths < 0 && left_ > 0)) left_ = 0;
  left_ += eighths;
  const int notches = left_ / notch;
  left_ -= notches * notch;
  return notches;
}

}  // namespace skin
