#include "platform/html/RendererMemoryWatch.h"

#include <QWebEnginePage>
#include <csignal>
#include <fstream>
#include <string>

namespace platform {

namespace {

// A page that allocates as fast as it can gains less than two hundred megabytes between two
// checks; a quiet shell wakes for them twice a second.
constexpr int checkIntervalMs = 500;

}  // namespace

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
  timer_.setInterval(checkIntervalMs);
  // Only a page that is loading or shown is watched: a view that has shown nothing yet (the
  // help window's until it is first opened) costs no wake-ups.
  connect(&page, &QWebEnginePage::loadStarted, &timer_, qOverload<>(&QTimer::start));
  connect(&page, &QWebEnginePage::renderProcessTerminated, &timer_, &QTimer::stop);
}

void RendererMemoryWatch::check() {
  const qint64 pid = page_.renderProcessPid();
  if (pid <= 0 || processMemory(pid) <= limit_) return;
  ended_ = true;
  kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace platform
