#include <gtest/gtest.h>

#include "platform/pageplayer/PagePlayerProtocol.h"

namespace {

using platform::page_player::Message;
using platform::page_player::parseMessage;

TEST(PagePlayerProtocol, WhatIsWrittenIsReadBack) {
  const Message messages[] = {
      {"window", {23068682, 1}, {}},
      {"place", {10, 20, 160, 120, 10, 0, 160, 144}, {}},
      {"shape", {0, 0, 80, 120, 100, 0, 60, 120}, {}},
      {"shape", {}, {}},
      {"play", {}, {}},
      {"loops", {0}, {}},
      {"opened", {1, 160, 120, 4500}, {}},
      {"state", {}, "paused"},
      {"failed", {}, "Клип повреждён: x.avi"},
      {"ended", {}, {}},
      {"seek", {4000}, {}},
      {"volume", {30}, {}},
      {"position", {1520}, {}},
      {"fullscreen", {1}, {}},
      {"windowed", {}, {}},
  };
  for (const Message& message : messages) {
    std::string line = message.line();
    ASSERT_EQ(line.back(), '\n');
    line.pop_back();
    const auto read = parseMessage(line);
    ASSERT_TRUE(read) << line;
    EXPECT_EQ(read->name, message.name);
    EXPECT_EQ(read->numbers, message.numbers);
    EXPECT_EQ(read->text, message.text);
  }
}

// Whatever a player that a hostile clip took over writes, the shell reads nothing from it
// but the protocol's own lines.
TEST(PagePlayerProtocol, LinesThatAreNotItsOwnAreNotRead) {
  for (const char* line : {"", "opened 1 160 120", "opened 1 160 120 640 1", "opened 1 a 120 640",
                           "opened 0 -- 120 640", "opened 0 1234567890123456789 1 1", "window 1 2 3", "shape 1 2 3",
                           "state dancing", "rm -rf /", "play now", "PLAY", "picture 0 1 1 4", "seek", "seek 1 2",
                           "volume loud", "position 1 2"})
    EXPECT_FALSE(parseMessage(line)) << line;
  EXPECT_FALSE(parseMessage(std::string(2000, 'a')));
  std::string tooManyParts = "shape";
  for (int i = 0; i < 17 * 4; ++i) tooManyParts += " 1";
  EXPECT_FALSE(parseMessage(tooManyParts));
  const auto negative = parseMessage("place -10 5 1 1 -20 0 40 40");
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->numbers, (std::vector<long long>{-10, 5, 1, 1, -20, 0, 40, 40}));
}

}  // namespace
