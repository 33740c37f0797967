#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QWebEngineUrlRequestJob;

namespace platform {

// The frames of course pages whose clips play, each holding its lifeline: a request to the
// shell (ulix://course/ulix-shell/media-lifeline?frame=K) that the shell never answers, and the
// engine ends when the frame's document goes, removed or navigated away, whatever its page did
// to its own events. While a frame lives, nothing passes between it and the shell, and nothing
// in the shell wakes for it.
class FrameLifelines {
 public:
  using Heard = std::function<void(const QString& frame)>;

  // Keeps the request open under the frame its address names; one beyond the bound, or one
  // without a frame, is refused.
  void hold(QWebEngineUrlRequestJob& job);
  // Whether the frame holds a lifeline now.
  bool held(const QString& frame) const;
  // Tells `heard` of each frame whose last lifeline has ended, for as long as `listener` lives.
  void onEnded(QObject& listener, Heard heard);

 private:
  void ended(const QString& frame, QObject* job);

  static constexpr std::size_t mostHeld = 64;
  std::multimap<QString, QPointer<QWebEngineUrlRequestJob>> lifelines_;
  std::vector<std::pair<QPointer<QObject>, Heard>> listeners_;
  QObject lifetime_;  // the jobs' reports end with this
};

}  // namespace platform
