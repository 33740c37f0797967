#pragma once

#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "platform/html/legacy/PageClip.h"

namespace platform {

class CourseView;
struct MediaElement;

// The clips and sounds of the page a view shows: what its legacy script finds in it
// (<embed>, the media player objects, <img dynsrc>, <bgsound>) and the sounds its links lead
// to. Each plays in a player process of its own, only while its page is shown: leaving the
// page, or hiding its window, ends them all, and with none playing, nothing runs. A page plays
// eight at once at most (as many small clips as a school's computer plays without dropping
// pictures), and of them two Flash movies (each movie's player is a page engine of its own,
// about 240 MiB of its own memory); a clip or movie beyond them, or one that cannot play, shows
// a placeholder with its file's name in its box, and the student may start a waiting one in
// place of the page's oldest of its kind. A clip it names must lie in the course, as for the
// course scheme.
//
// The shell, not the page's script, ends a player with its document. Every player belongs to
// the frame that opened it (the part of its id before the slash); the view ends them all when
// its main frame goes to another document, and a frame's players end a few seconds after the
// frame no longer holds its lifeline (see FrameLifelines), which the engine ends with the
// frame's document, whatever its page did to its own events. A link's sound belongs to the
// page it was clicked on.
class PageMedia : public QObject {
 public:
  static constexpr int mostAtOnce = 8;
  static constexpr int mostMoviesAtOnce = 2;

  explicit PageMedia(CourseView& view);
  ~PageMedia() override;

  // A request of the page's script: {"op": "open" | "place" | "play" | "pause" | "stop" |
  // "close" | "leave", "id": ..., "frame": ..., ...}.
  void handle(const QJsonObject& request);
  // The student's link to a sound of the course.
  void playSound(const QUrl& address);
  void closeAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void open(const MediaElement& element);
  void closeLater(const QString& id);
  bool makeRoom(bool forMovie);
  int moviesOpen() const;
  void leaveFrame(const QString& frame);
  void checkLeasesLater();
  void endSilentFrames();
  void tellPage(const QString& id, const PageClip::State& state);
  void watchWindow(bool watching);
  PageClip* clip(const QString& id) const;

  CourseView& view_;
  std::map<QString, std::unique_ptr<PageClip>> clips_;
  std::vector<QString> opened_;  // the ids of clips_, oldest first
  // Until when each frame with players is taken to live without its lifeline: a few seconds
  // from its first player, or from when it last held it.
  std::map<QString, std::chrono::steady_clock::time_point> frameLeases_;
  int soundLinks_ = 0;
  bool watching_ = false;
  bool replacing_ = false;
};

}  // namespace platform
