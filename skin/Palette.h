#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace skin {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  // Layouts store colours as the platform's 0x00BBGGRR value written in decimal.
  static Colour fromBgrValue(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>((value >> 16) & 0xFF)};
  }
  friend bool operator==(const Colour&, const Colour&) = default;
};

// The two colours of the skin.
inline constexpr std::uint32_t lightColourValue = 16766145;  // red 193, green 212, blue 255
inline constexpr std::uint32_t darkColourValue = 11295044;   // red 68, green 89, blue 172
inline const Colour lightColour = Colour::fromBgrValue(lightColourValue);
inline const Colour darkColour = Colour::fromBgrValue(darkColourValue);

// The system colours the windows rely on where the skin gives none.
inline const Colour windowTextColour{0, 0, 0};
inline const Colour buttonFaceColour{212, 208, 200};

// A font as a layout names it: the family is the skin's own name ("MS Sans Serif"), which
// the platform maps to an installed font; the height is the character height in pixels.
struct Font {
  std::string family = "MS Sans Serif";
  int pixelHeight = 11;
  bool bold = false;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// How a label paints: its font, its text colour and, unless transparent, its background.
struct TextStyle {
  Font font;
  Colour text = windowTextColour;
  std::optional<Colour> background;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The four text styles of the skin; nullopt for an unknown name.
std::optional<TextStyle> textStyleNamed(const std::string& name);

}  // namespace skin
