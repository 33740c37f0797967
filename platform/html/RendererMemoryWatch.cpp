#include "platform/html/RendererMemoryWatch.h"

#include <QWebEnginePage>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>

namespace platform {

namespace {

// A page that allocates as fast as it can gains some 1.2 GB a second; the watch lets it pass
// the limit by half a gigabyte at most before it is stopped.
constexpr std::int64_t fastestGrowthPerSecond = std::int64_t{1200} << 20;
constexpr std::int64_t toleratedExcess = std::int64_t{512} << 20;
// A renderer that grew by more than this since the last check is taken to go on growing.
constexpr std::int64_t growing = std::int64_t{32} << 20;
constexpr int soonestCheckMs = 500;
constexpr int latestCheckMs = 10000;

}  // namespace

int nextMemoryCheckMs(std::int64_t used, std::int64_t limit, std::int64_t grownBy) {
  if (used < 0 || grownBy > growing) return soonestCheckMs;
  const std::int64_t reach = std::max<std::int64_t>(0, limit - used) + toleratedExcess;
  const std::int64_t untilPastReachMs = reach * 1000 / fastestGrowthPerSecond;
  return static_cast<int>(std::clamp<std::int64_t>(untilPastReachMs, soonestCheckMs, latestCheckMs));
}

std::int64_t processMemory(long pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  if (!status) return -1;
  std::int64_t kilobytes = 0;
  bool found = false;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmSwap:", 0) == 0) {
      kilobytes += std::stoll(line.substr(line.find(':') + 1));
      found = true;
    }
  }
  return found ? kilobytes * 1024 : -1;
}

RendererMemoryWatch::RendererMemoryWatch(QWebEnginePage& page, std::int64_t limitBytes)
    : QObject(&page), page_(page), limit_(limitBytes) {
  connect(&timer_, &QTimer::timeout, this, &RendererMemoryWatch::check);
  timer_.setSingleShot(true);
  // Only a page that is loading or shown is watched: a view that has shown nothing yet (the
  // help window's until it is first opened) costs no wake-ups.
  connect(&page, &QWebEnginePage::loadStarted, &timer_, [this] {
    lastUsed_ = -1;
    timer_.start(soonestCheckMs);
  });
  connect(&page, &QWebEnginePage::renderProcessTerminated, &timer_, &QTimer::stop);
}

// A growing page is checked twice a second; a quiet one only as often as a page that began
// to allocate at the fastest rate right after a check could not pass the limit by more than
// the tolerated excess: a shell showing a lesson wakes for its watch about once a second.
void RendererMemoryWatch::check() {
  const qint64 pid = page_.renderProcessPid();
  const std::int64_t used = pid > 0 ? processMemory(pid) : -1;
  if (used > limit_) {
    ended_ = true;
    kill(static_cast<pid_t>(pid), SIGKILL);
    return;
  }
  const std::int64_t grownBy = used >= 0 && lastUsed_ >= 0 ? used - lastUsed_ : 0;
  lastUsed_ = used;
  timer_.start(nextMemoryCheckMs(used, limit_, grownBy));
}

}  // namespace platform
