#include "platform/html/RendererMemoryWatch.h"

#include <QWebEnginePage>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>

namespace platform {

namespace {

// A page that allocates as fast as it can gains less than four hundred megabytes a second.
constexpr std::int64_t fastestGrowthPerSecond = std::int64_t{400} << 20;
constexpr int soonestCheckMs = 500;
constexpr int latestCheckMs = 10000;

}  // namespace

int nextMemoryCheckMs(std::int64_t used, std::int64_t limit) {
  if (used < 0) return soonestCheckMs;
  const std::int64_t headroom = std::max<std::int64_t>(0, limit - used);
  const std::int64_t untilLimitMs = headroom * 1000 / fastestGrowthPerSecond;
  return static_cast<int>(std::clamp<std::int64_t>(untilLimitMs, soonestCheckMs, latestCheckMs));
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
  connect(&page, &QWebEnginePage::loadStarted, &timer_, [this] { timer_.start(soonestCheckMs); });
  connect(&page, &QWebEnginePage::renderProcessTerminated, &timer_, &QTimer::stop);
}

// Each check comes as late as a page growing at the fastest rate could still not pass the
// limit before it: soon for a page near the limit, every few seconds for a quiet one, so that
// a shell showing a lesson hardly ever wakes for its watch.
void RendererMemoryWatch::check() {
  const qint64 pid = page_.renderProcessPid();
  const std::int64_t used = pid > 0 ? processMemory(pid) : -1;
  if (used > limit_) {
    ended_ = true;
    kill(static_cast<pid_t>(pid), SIGKILL);
    return;
  }
  timer_.start(nextMemoryCheckMs(used, limit_));
}

}  // namespace platform
