#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>

namespace player_test {

using namespace std::chrono_literals;

// Runs the event loop until `condition` holds; the limit only keeps a fault from hanging the suite.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

inline void runEventLoopFor(std::chrono::milliseconds duration) {
  waitUntil([] { return false; }, duration);
}

}  // namespace player_test
