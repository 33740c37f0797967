#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

#include "platform/html/legacy/MediaElement.h"
#include "platform/html/legacy/PagePlayerProcess.h"

namespace platform {

class CourseView;

// One clip, sound or Flash movie of a page, played by a player process of its own (the page
// player, or for a movie the movie player, which speaks the same). The player shows the
// pictures in a window of its own inside the view's window, over the element's box, which the
// shell keeps where the page has the element and which shows only the parts that nothing of
// the shell's window covers; its sound goes straight to the desktop's sound output. The state
// it reports (playing, paused, stopped, and the clip's natural size) goes back to the page's
// scripts.
class PageClip : public QObject {
 public:
  struct State {
    QString mode;  // "playing", "paused", "stopped"; "waiting" or "failed" for a clip not played
    QSize naturalSize{};
    long long durationMs = 0;
    long long positionMs = 0;  // where the play stood at the latest change of its mode
    bool fullScreen = false;
  };

  // Throws std::runtime_error when the player cannot start.
  PageClip(CourseView& view, const MediaElement& element, const QString& clipFile);

  // Where the page now has the element.
  void place(const ElementPlace& place);
  // The view's window changed around the box (a panel folded out over it).
  void placeAgain() { sendPlace(); }
  void play() { player_.send({"play", {}, {}}); }
  void pauseOrResume() { player_.send({"pause", {}, {}}); }
  void stop() { player_.send({"stop", {}, {}}); }
  void seek(long long milliseconds) { player_.send({"seek", {milliseconds}, {}}); }
  void setVolume(long long volume) { player_.send({"volume", {volume}, {}}); }
  void setRuns(long long runs) { player_.send({"loops", {runs}, {}}); }
  void setFullScreen(bool fullScreen);

  bool isMovie() const { return element_.movie; }
  void onState(std::function<void(const State&)> handler) { onState_ = std::move(handler); }
  // The clip does not play: the player's text, or empty when it just went.
  void onFailed(std::function<void(const QString& text)> handler) { onFailed_ = std::move(handler); }

 private:
  void handle(const page_player::Message& event);
  void opened(bool hasPicture, QSize naturalSize, long long durationMs);
  void sendPlace();

  CourseView& view_;
  MediaElement element_;
  PagePlayerProcess player_;
  bool shown_ = false;  // the player shows pictures or controls in a window of its own
  std::vector<long long> sentPlace_;
  State state_{QStringLiteral("stopped"), {}};
  std::function<void(const State&)> onState_;
  std::function<void(const QString&)> onFailed_;
};

}  // namespace platform
