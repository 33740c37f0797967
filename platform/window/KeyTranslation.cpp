#include "platform/window/KeyTranslation.h"

#include <utility>

namespace platform {

namespace {

constexpr std::pair<int, skin::Key> keys[] = {
    {Qt::Key_Tab, skin::Key::Tab},         {Qt::Key_Backtab, skin::Key::Tab},     {Qt::Key_Return, skin::Key::Enter},
    {Qt::Key_Enter, skin::Key::Enter},     {Qt::Key_Space, skin::Key::Space},     {Qt::Key_Escape, skin::Key::Escape},
    {Qt::Key_Backspace, skin::Key::Backspace}, {Qt::Key_Left, skin::Key::Left},   {Qt::Key_Right, skin::Key::Right},
    {Qt::Key_Home, skin::Key::Home},       {Qt::Key_F1, skin::Key::F1},           {Qt::Key_F3, skin::Key::F3},
    {Qt::Key_Equal, skin::Key::Equal},     {Qt::Key_Plus, skin::Key::Plus},       {Qt::Key_Minus, skin::Key::Minus},
    {Qt::Key_0, skin::Key::Zero},          {Qt::Key_F, skin::Key::F},             {Qt::Key_P, skin::Key::P},
    {Qt::Key_Q, skin::Key::Q},             {Qt::Key_R, skin::Key::R},             {Qt::Key_S, skin::Key::S},
};

}  // namespace

skin::KeyChord chordFor(const QKeyEvent& event) {
  skin::KeyChord chord;
  for (const auto& [qtKey, key] : keys)
    if (event.key() == qtKey) chord.key = key;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  chord.ctrl = modifiers.testFlag(Qt::ControlModifier);
  chord.alt = modifiers.testFlag(Qt::AltModifier);
  // Shift+Tab arrives as Backtab; Plus needs Shift on most keyboards and none on the keypad.
  chord.shift = modifiers.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
  if (chord.key == skin::Key::Plus) chord.shift = false;
  return chord;
}

}  // namespace platform
