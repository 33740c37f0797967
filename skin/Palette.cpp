#include "skin/Palette.h"

namespace skin {

std::optional<TextStyle> textStyleNamed(const std::string& name) {
  if (name == "body") return TextStyle{{"MS Sans Serif", 11, false, false}, windowTextColour, std::nullopt};
  if (name == "heading") return TextStyle{{"MS Sans Serif", 13, true, false}, darkColour, lightColour};
  if (name == "smallheading") return TextStyle{{"MS Sans Serif", 11, true, false}, darkColour, lightColour};
  if (name == "status") return TextStyle{{"MS Sans Serif", 13, true, false}, lightColour, darkColour};
  return std::nullopt;
}

}  // namespace skin
