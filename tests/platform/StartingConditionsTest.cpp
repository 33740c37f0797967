#include <gtest/gtest.h>

#include "platform/window/StartingConditions.h"

namespace {

struct Case {
  const char* what;
  std::optional<std::uint64_t> addressSpace;
  std::optional<std::uint64_t> sharedMemoryFree;
  const char* expectedStart;  // empty: the program starts
  std::optional<std::uint64_t> openFiles = std::nullopt;
};

const platform::StartingNeeds needs{"ulix", "Вельмора", 5'000'000, 8'192, 128};

const Case cases[] = {
    {"no limits at all", std::nullopt, std::nullopt, ""},
    {"enough of both", 6'000'000, 100'000, ""},
    {"exactly the needs", 5'000'000, 8'192, ""},
    {"ulimit -v 1000000", 1'000'000, 100'000,
     "не хватает адресного пространства: ограничение (ulimit -v) — 1000000 КБ, программе нужно не меньше 5000000 КБ "
     "(not enough address space"},
    {"a full /dev/shm", std::nullopt, 0, "в /dev/shm свободно 0 КБ, программе нужно не меньше 8192 КБ (/dev/shm has 0"},
    {"both short: the address space is named", 1'000'000, 0, "не хватает адресного пространства"},
    {"ulimit -n 20", std::nullopt, std::nullopt,
     "слишком мало открытых файлов: ограничение (ulimit -n) — 20, программе нужно не меньше 128 (too few open files", 20},
    {"exactly the files needed", std::nullopt, std::nullopt, "", 128},
};

TEST(StartingConditions, NamesTheFirstNeedTheMachineDoesNotMeet) {
  for (const Case& c : cases) {
    const std::string problem = platform::startingProblem(needs, c.addressSpace, c.sharedMemoryFree, c.openFiles);
    EXPECT_EQ(problem.substr(0, std::string(c.expectedStart).size()), c.expectedStart) << c.what;
    EXPECT_EQ(problem.empty(), std::string(c.expectedStart).empty()) << c.what;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": one line";
  }
}

// The shell starts more threads on more processors; the viewer's and the demonstration's
// decoders stay within their fixed needs.
TEST(StartingConditions, TheShellsAddressSpaceGrowsWithItsProcessors) {
  const std::uint64_t two = platform::needsOf("ulix", 2).addressSpaceKiB;
  const std::uint64_t fifteen = platform::needsOf("ulix", 15).addressSpaceKiB;
  EXPECT_GE(two, 3'000'000u * 5 / 4) << "measured from 3,000,000 KiB on 2 processors, with a margin";
  EXPECT_GE(fifteen, 5'250'000u * 5 / 4) << "measured from 5,250,000 KiB on 15 processors, with a margin";
  EXPECT_EQ(platform::needsOf("viewer", 2).addressSpaceKiB, platform::needsOf("viewer", 64).addressSpaceKiB);
  EXPECT_EQ(platform::needsOf("q7", 1).title, "Промотирование");
  EXPECT_EQ(platform::needsOf("other", 4).addressSpaceKiB, 0u) << "an unknown program is not held back";
}

}  // namespace
