#include <gtest/gtest.h>

#include "platform/window/StartingConditions.h"

namespace {

struct Case {
  const char* what;
  std::optional<std::uint64_t> addressSpace;
  std::optional<std::uint64_t> sharedMemoryFree;
  const char* expectedStart;  // empty: the program starts
};

const platform::StartingNeeds needs{"ulix", "Вельмора", 5'000'000, 8'192};

const Case cases[] = {
    {"no limits at all", std::nullopt, std::nullopt, ""},
    {"enough of both", 6'000'000, 100'000, ""},
    {"exactly the needs", 5'000'000, 8'192, ""},
    {"ulimit -v 1000000", 1'000'000, 100'000,
     "не хватает адресного пространства: ограничение (ulimit -v) — 1000000 КБ, программе нужно не меньше 5000000 КБ "
     "(not enough address space"},
    {"a full /dev/shm", std::nullopt, 0, "в /dev/shm свободно 0 КБ, программе нужно не меньше 8192 КБ (/dev/shm has 0"},
    {"both short: the address space is named", 1'000'000, 0, "не хватает адресного пространства"},
};

TEST(StartingConditions, NamesTheFirstNeedTheMachineDoesNotMeet) {
  for (const Case& c : cases) {
    const std::string problem = platform::startingProblem(needs, c.addressSpace, c.sharedMemoryFree);
    EXPECT_EQ(problem.substr(0, std::string(c.expectedStart).size()), c.expectedStart) << c.what;
    EXPECT_EQ(problem.empty(), std::string(c.expectedStart).empty()) << c.what;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": one line";
  }
}

}  // namespace
