#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

class QWebEnginePage;

namespace platform {

// Watches the memory of a page's render process and ends the process once it holds more than
// the limit, so that a page that allocates without end cannot take the student's machine.
// The view then shows that the page was stopped. Where the kernel caps the renderers' memory
// (capRendererMemory), a page can never pass the cap whatever the watch's pace, so a quiet page
// is checked only now and then.
class RendererMemoryWatch : public QObject {
 public:
  static constexpr std::int64_t defaultLimit = std::int64_t{1} << 30;

  RendererMemoryWatch(QWebEnginePage& page, bool capped, std::int64_t limitBytes = defaultLimit);

  // True once the watch has ended the page's renderer for its memory; cleared by forget().
  bool endedForMemory() const { return ended_; }
  void forget() { ended_ = false; }

 private:
  void check();

  QWebEnginePage& page_;
  bool capped_;
  std::int64_t limit_;
  QTimer timer_;
  bool ended_ = false;
  std::int64_t lastUsed_ = -1;  // at the last check of the page shown; -1 before the first
};

// The data memory the kernel lets each page renderer take, twice the watch's limit: a page
// that allocates past the limit between two checks stops there at the latest. (The script
// engine sizes its own heap by it and refuses a script's buffers well before.)
constexpr std::int64_t rendererMemoryCap = 2 * RendererMemoryWatch::defaultLimit;

// Caps the data memory of every renderer the engine will start, by capping the engine's
// zygotes below this process, which fork the renderers and pass the cap on. Call it once the
// engine has started and before any page loads. False when a zygote could not be capped (none
// found, or one the kernel does not let this process change).
bool capRendererMemory(std::int64_t bytes = rendererMemoryCap);

// How long until the next check of a renderer holding `used` bytes (-1: unknown) under
// `limit`, which grew by `grownBy` since the last check: half a second while it grows. A quiet
// capped renderer is checked every ten seconds; an uncapped one as late as the fastest
// allocating page could take to pass the limit by half a gigabyte, within half a second and
// ten seconds.
int nextMemoryCheckMs(std::int64_t used, std::int64_t limit, std::int64_t grownBy, bool capped);

// The memory a process holds, resident and swapped out, from /proc; -1 when it is unknown.
std::int64_t processMemory(long pid);

}  // namespace platform
