#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a program needs of the machine before it can show its window at all, found by starting
// the programs under smaller and smaller limits: below these they crash, abort, hang or stay on
// without a window. Sizes in KiB, as `ulimit -v` and `df` give them.
struct StartingNeeds {
  std::string_view program;
  std::string_view title;              // the caption of the program's boxes
  std::uint64_t addressSpaceKiB = 0;   // the least address-space limit it starts under
  std::uint64_t sharedMemoryKiB = 0;   // free room in /dev/shm, where the lesson view's renderer keeps its pages
  std::uint64_t openFiles = 0;         // the least open-file limit (ulimit -n) it works under
};

// The needs of "ulix", "viewer" or "q7" on a machine where it may run on that many processors.
StartingNeeds needsOf(std::string_view program, unsigned processors);

// Why the program cannot start on this machine, in one line of Russian with the English in
// brackets; empty when it can. No limit or no /dev/shm to measure is no obstacle.
std::string startingProblem(const StartingNeeds& needs, std::optional<std::uint64_t> addressSpaceLimitKiB,
                            std::optional<std::uint64_t> sharedMemoryFreeKiB,
                            std::optional<std::uint64_t> openFileLimit = std::nullopt);

// The machine as it is now: the processors the process may run on, its address-space limit and
// the free room in /dev/shm.
unsigned usableProcessors();
std::optional<std::uint64_t> addressSpaceLimitKiB();
std::optional<std::uint64_t> sharedMemoryFreeKiB();
// Raises the process's open-file limit to its hard limit, where that is higher, and gives the
// limit it has then; nothing when it has none.
std::optional<std::uint64_t> raiseOpenFileLimit();

}  // namespace platform
