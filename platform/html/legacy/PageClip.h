#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/html/legacy/MediaElement.h"
#include "platform/html/legacy/PagePlayerProcess.h"

namespace platform {

class ClipOverlay;
class CourseView;

// One clip or sound of a page, played by a player process of its own: its pictures are shown
// by an overlay over the element's box, which follows the element as the page moves it, and
// its sound goes straight to the desktop's sound output. The state it reports (playing,
// paused, stopped, and the clip's natural size) goes back to the page's scripts.
class PageClip : public QObject {
 public:
  struct State {
    QString mode;  // "playing", "paused", "stopped"
    QSize naturalSize;
  };

  // Throws std::runtime_error when the player cannot start.
  PageClip(CourseView& view, const MediaElement& element, const QString& clipFile);
  ~PageClip() override;

  void place(const ElementPlace& place);
  void play() { player_.send({"play", {}, {}}); }
  void pauseOrResume() { player_.send({"pause", {}, {}}); }
  void stop() { player_.send({"stop", {}, {}}); }
  // Keeps the overlay above the view's other children.
  void raiseOverlay();

  void onState(std::function<void(const State&)> handler) { onState_ = std::move(handler); }
  // The clip does not play: the player's text, or empty when it just went.
  void onFailed(std::function<void(const QString& text)> handler) { onFailed_ = std::move(handler); }

 private:
  void handle(const page_player::Message& event);
  void opened(bool hasPicture, QSize naturalSize);
  void showPicture(const page_player::Message& event);
  void updateOverlay();
  QRect widgetRect(const QRectF& cssRect) const;

  CourseView& view_;
  MediaElement element_;
  PagePlayerProcess player_;
  QPointer<ClipOverlay> overlay_;  // owned by the view as its Qt child
  bool opened_ = false;
  int shownSlot_ = -1;
  QSize sentArea_{-1, -1};
  State state_{QStringLiteral("stopped"), {}};
  std::function<void(const State&)> onState_;
  std::function<void(const QString&)> onFailed_;
};

}  // namespace platform
