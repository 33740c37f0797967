#pragma once

#include <QPointer>
#include <QString>
#include <map>

class QWebEngineUrlRequestJob;

namespace platform {

// The frames of course pages whose clips play, each holding its lifeline: a request to the
// shell (ulix://course/ulix-shell/media-lifeline?frame=K) that the shell never answers, and the
// engine ends when the frame's document goes, removed or navigated away, whatever its page did
// to its own events. While a frame lives, nothing passes between it and the shell.
class FrameLifelines {
 public:
  // Keeps the request open under the frame its address names; one beyond the bound, or one
  // without a frame, is refused.
  void hold(QWebEngineUrlRequestJob& job);
  // Whether the frame holds a lifeline now.
  bool held(const QString& frame);

 private:
  void forgetEnded();

  static constexpr std::size_t mostHeld = 64;
  std::multimap<QString, QPointer<QWebEngineUrlRequestJob>> lifelines_;
};

}  // namespace platform
