#include "platform/window/StartingConditions.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

// Measured on the built programs with a margin of a quarter. The shell's need grows with the
// processors it may run on, for its engine and decoders start threads and memory pools by
// their number: with 2 it showed its windows from 3,000,000 KiB, with 8 from 4,000,000, with 15
// from 5,250,000 (below that a thread it could not start left it hung). The viewer crashed
// under 1,000,000 and played from 1,300,000; the demonstration lost its threads under 300,000.
// Below 2 MiB free in /dev/shm the lesson view stayed blank; from 4 MiB it showed the pages.
// With fewer than 60 open files the shell ended at start (its engine and the desktop's library
// could not make their pipes); it holds some 65 with the help window open, and each popup,
// dialog and clip of a page takes a few more. The demonstration ended under 20; the viewer holds
// about a dozen.
struct Table {
  StartingNeeds needs;
  std::uint64_t perProcessorKiB;
};
const Table table[] = {
    {{"ulix", "Вельмора", 3'400'000, 8'192, 128}, 220'000},
    {{"viewer", "Видео", 1'500'000, 0, 32}, 0},
    {{"q7", "Промотирование", 500'000, 0, 32}, 0},
};

std::string kib(std::uint64_t amount) { return std::to_string(amount); }

}  // namespace

StartingNeeds needsOf(std::string_view program, unsigned processors) {
  for (const Table& row : table)
    if (row.needs.program == program) {
      StartingNeeds needs = row.needs;
      needs.addressSpaceKiB += row.perProcessorKiB * processors;
      return needs;
    }
  return {program, program, 0, 0, 0};
}

std::string startingProblem(const StartingNeeds& needs, std::optional<std::uint64_t> addressSpaceLimit,
                            std::optional<std::uint64_t> sharedMemoryFree, std::optional<std::uint64_t> openFileLimit) {
  if (addressSpaceLimit && *addressSpaceLimit < needs.addressSpaceKiB)
    return "не хватает адресного пространства: ограничение (ulimit -v) — " + kib(*addressSpaceLimit) +
           " КБ, программе нужно не меньше " + kib(needs.addressSpaceKiB) +
           " КБ (not enough address space: the limit is " + kib(*addressSpaceLimit) + " KiB, at least " +
           kib(needs.addressSpaceKiB) + " KiB are needed)";
  if (sharedMemoryFree && *sharedMemoryFree < needs.sharedMemoryKiB)
    return "в /dev/shm свободно " + kib(*sharedMemoryFree) + " КБ, программе нужно не меньше " +
           kib(needs.sharedMemoryKiB) + " КБ (/dev/shm has " + kib(*sharedMemoryFree) + " KiB free, at least " +
           kib(needs.sharedMemoryKiB) + " KiB are needed)";
  if (openFileLimit && *openFileLimit < needs.openFiles)
    return "слишком мало открытых файлов: ограничение (ulimit -n) — " + kib(*openFileLimit) +
           ", программе нужно не меньше " + kib(needs.openFiles) + " (too few open files: the limit is " +
           kib(*openFileLimit) + ", at least " + kib(needs.openFiles) + " are needed)";
  return {};
}

unsigned usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

std::optional<std::uint64_t> addressSpaceLimitKiB() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return limit.rlim_cur / 1024;
}

std::optional<std::uint64_t> raiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::nullopt;
  if (limit.rlim_cur != RLIM_INFINITY && (limit.rlim_max == RLIM_INFINITY || limit.rlim_cur < limit.rlim_max)) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return limit.rlim_cur;
}

std::optional<std::uint64_t> sharedMemoryFreeKiB() {
  struct statvfs room {};
  if (statvfs("/dev/shm", &room) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize / 1024;
}

}  // namespace platform
