#include "platform/html/legacy/DialogFeatures.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace platform {

namespace {

// A length in pixels; nothing for one that is not a length.
std::optional<int> pixelsOf(const QString& value) {
  static const QRegularExpression length(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)\\s*(px|em|pt)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = length.match(value.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const double number = match.captured(1).toDouble();
  const QString unit = match.captured(2).toLower();
  const double factor = unit == QLatin1String("em") ? 16.0 : unit == QLatin1String("pt") ? 4.0 / 3.0 : 1.0;
  const double pixels = number * factor;
  return pixels < 100'000 ? std::optional<int>(static_cast<int>(std::lround(pixels))) : std::nullopt;
}

}  // namespace

DialogFeatures DialogFeatures::parse(const QString& features) {
  DialogFeatures result;
  std::optional<int> left, top;
  for (const QString& feature : features.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype separator = feature.indexOf(QRegularExpression(QStringLiteral("[:=]")));
    if (separator < 0) continue;
    const QString name = feature.left(separator).trimmed().toLower();
    const QString value = feature.mid(separator + 1);
    const std::optional<int> pixels = pixelsOf(value);
    if (!pixels) continue;
    if (name == QLatin1String("dialogwidth")) result.size.setWidth(*pixels);
    else if (name == QLatin1String("dialogheight")) result.size.setHeight(*pixels);
    else if (name == QLatin1String("dialogleft")) left = *pixels;
    else if (name == QLatin1String("dialogtop")) top = *pixels;
  }
  // A place given wins over centring, as it did; with only one of the two, the other is 0.
  if (left || top) result.place = QPoint(left.value_or(0), top.value_or(0));
  return result;
}

}  // namespace platform
