#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

class QWebEnginePage;

namespace platform {

// Watches the memory of a page's render process and ends the process once it holds more than
// the limit, so that a page that allocates without end cannot take the student's machine.
// The view then shows that the page was stopped.
class RendererMemoryWatch : public QObject {
 public:
  static constexpr std::int64_t defaultLimit = std::int64_t{1} << 30;

  explicit RendererMemoryWatch(QWebEnginePage& page, std::int64_t limitBytes = defaultLimit);

  // True once the watch has ended the page's renderer for its memory; cleared by forget().
  bool endedForMemory() const { return ended_; }
  void forget() { ended_ = false; }

 private:
  void check();

  QWebEnginePage& page_;
  std::int64_t limit_;
  QTimer timer_;
  bool ended_ = false;
  std::int64_t lastUsed_ = -1;  // at the last check of the page shown; -1 before the first
};

// How long until the next check of a renderer holding `used` bytes (-1: unknown) under
// `limit`, which grew by `grownBy` since the last check: half a second while it grows, else
// the time the fastest allocating page would need to pass the limit by the tolerated excess
// (half a gigabyte), within half a second and ten seconds.
int nextMemoryCheckMs(std::int64_t used, std::int64_t limit, std::int64_t grownBy);

// The memory a process holds, resident and swapped out, from /proc; -1 when it is unknown.
std::int64_t processMemory(long pid);

}  // namespace platform
