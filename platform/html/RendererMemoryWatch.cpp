#include "platform/html/RendererMemoryWatch.h"

#include <QWebEnginePage>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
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

// Every process's parent, from /proc.
std::map<long, long> parents() {
  std::map<long, long> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command's name stands in parentheses and may hold anything; the parent follows
    // the state after the last one.
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 4 >= line.size()) continue;
    found[std::stol(name)] = std::atol(line.c_str() + close + 4);
  }
  return found;
}

bool below(long pid, long ancestor, const std::map<long, long>& parentOf) {
  for (int depth = 0; depth < 64 && pid > 1; ++depth) {
    const auto found = parentOf.find(pid);
    if (found == parentOf.end()) return false;
    pid = found->second;
    if (pid == ancestor) return true;
  }
  return false;
}

bool isZygote(long pid) {
  std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
  const std::string command((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
  return command.find("--type=zygote") != std::string::npos;
}

}  // namespace

bool capRendererMemory(std::int64_t bytes) {
  const auto parentOf = parents();
  const long self = getpid();
  int capped = 0;
  for (const auto& entry : parentOf) {
    const long pid = entry.first;
    if (!below(pid, self, parentOf) || !isZygote(pid)) continue;
    // Only the soft limit: the hard one stays as it was, as the engine's sandbox lowers both
    // to the least of its own and the one it finds.
    rlimit64 cap{};
    if (prlimit64(static_cast<pid_t>(pid), RLIMIT_DATA, nullptr, &cap) != 0) return false;
    cap.rlim_cur = std::min<rlim64_t>(cap.rlim_max, static_cast<rlim64_t>(bytes));
    if (prlimit64(static_cast<pid_t>(pid), RLIMIT_DATA, &cap, nullptr) != 0) return false;
    ++capped;
  }
  return capped > 0;
}

int nextMemoryCheckMs(std::int64_t used, std::int64_t limit, std::int64_t grownBy, bool capped) {
  if (used < 0 || grownBy > growing) return soonestCheckMs;
  if (capped) return latestCheckMs;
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

RendererMemoryWatch::RendererMemoryWatch(QWebEnginePage& page, bool capped, std::int64_t limitBytes)
    : QObject(&page), page_(page), capped_(capped), limit_(limitBytes) {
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

// A growing page is checked twice a second. A quiet capped one every ten seconds: a page that
// begins to allocate right after a check stops at the cap, and is ended by the next check. A
// quiet uncapped one only as often as a page that began to allocate at the fastest rate right
// after a check could not pass the limit by more than the tolerated excess.
void RendererMemoryWatch::check() {
  const qint64 pid = page_.renderProcessPid();
  const std::int64_t used = pid > 0 ? processMemory(pid) : -1;
  if (used > limit_) {
    ended_ = true;
    kill(static_cast<pid_t>(pid), SIGKILL);
    return;
  }
  // The first check of a page counts all it holds as grown, so that a page that allocates
  // from its start is checked again soon.
  const std::int64_t grownBy = used >= 0 ? used - std::max<std::int64_t>(lastUsed_, 0) : 0;
  lastUsed_ = used;
  timer_.start(nextMemoryCheckMs(used, limit_, grownBy, capped_));
}

}  // namespace platform
