#include "platform/window/FontMapping.h"

#include <QString>

namespace platform {

QFont fontFor(const skin::Font& font) {
  QFont qfont(QString::fromStdString(font.family));
  qfont.setPixelSize(font.pixelHeight);
  qfont.setBold(font.bold);
  qfont.setUnderline(font.underline);
  return qfont;
}

QColor colourFor(const skin::Colour& colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace platform
