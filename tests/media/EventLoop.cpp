#include "EventLoop.h"

#include <QCoreApplication>
#include <thread>

namespace media_test {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto giveUpAt = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUpAt) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

void runEventLoopFor(std::chrono::milliseconds duration) {
  const auto until = std::chrono::steady_clock::now() + duration;
  waitUntil([&] { return std::chrono::steady_clock::now() >= until; });
}

void deliverPostedEvents() { QCoreApplication::sendPostedEvents(); }

}  // namespace media_test
