#include "platform/html/legacy/MediaElement.h"

#include <QJsonValue>
#include <algorithm>

namespace platform {

namespace {

// A page can put an element anywhere; numbers beyond any screen are clamped.
constexpr double farthest = 1e6;

double coordinate(const QJsonObject& object, const char* name) {
  return std::clamp(object.value(QLatin1String(name)).toDouble(), -farthest, farthest);
}

QRectF rectangle(const QJsonValue& value) {
  const QJsonObject object = value.toObject();
  return QRectF(coordinate(object, "x"), coordinate(object, "y"), std::max(0.0, coordinate(object, "width")),
                std::max(0.0, coordinate(object, "height")));
}

}  // namespace

ElementPlace ElementPlace::from(const QJsonObject& message) {
  ElementPlace place;
  place.box = rectangle(message.value(QLatin1String("box")));
  place.clip = rectangle(message.value(QLatin1String("clip")));
  place.visible = message.value(QLatin1String("visible")).toBool() && !place.box.isEmpty();
  return place;
}

std::optional<MediaElement> MediaElement::from(const QJsonObject& message) {
  MediaElement element;
  element.id = message.value(QLatin1String("id")).toString();
  element.source = QUrl(message.value(QLatin1String("src")).toString());
  if (element.id.isEmpty() || element.id.size() > 100 || !element.source.isValid()) return std::nullopt;
  element.autoStart = message.value(QLatin1String("autostart")).toBool(true);
  element.runs = std::clamp(message.value(QLatin1String("runs")).toInt(1), 0, 1000);
  element.controls = message.value(QLatin1String("controls")).toBool();
  element.hasBox = message.value(QLatin1String("hasBox")).toBool();
  element.chosen = message.value(QLatin1String("chosen")).toBool();
  element.movie = message.value(QLatin1String("movie")).toBool();
  element.place = ElementPlace::from(message);
  return element;
}

}  // namespace platform
