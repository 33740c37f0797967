#pragma once

#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QUrl>
#include <optional>

namespace platform {

// Where a page's media element lies, in the view's CSS pixels from the top-left of its
// viewport: its box, the part of the viewport its frames let it be seen in, and whether it is
// shown at all.
struct ElementPlace {
  QRectF box;
  QRectF clip;
  bool visible = false;

  static ElementPlace from(const QJsonObject& message);
  bool operator==(const ElementPlace&) const = default;
};

// A clip or sound a page holds as the old browser's media elements did (<embed>, the media
// player objects, <img dynsrc>, <bgsound>), or a Flash movie, as its legacy script describes it: the clip's
// course address, whether it starts by itself, how many times it runs (0 for ever), whether it
// shows the player's controls, and whether it has a box on the page at all.
struct MediaElement {
  QString id;
  QUrl source;
  bool autoStart = true;
  int runs = 1;
  bool controls = false;
  bool hasBox = false;
  // Started by the student from its placeholder: it takes the place of the page's oldest clip
  // when the page plays as many as it may.
  bool chosen = false;
  // A Flash movie (the Shockwave Flash object, or an <embed> of one), which the movie player
  // plays, rather than a clip or sound of the media player.
  bool movie = false;
  ElementPlace place;

  // Nothing for a description that is not one.
  static std::optional<MediaElement> from(const QJsonObject& message);
};

}  // namespace platform
