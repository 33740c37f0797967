#include <gtest/gtest.h>

#include "MidiSongs.h"
#include "platform/pageplayer/MidiPlayback.h"

namespace {

using platform::page_player::MidiPlayback;

TEST(MidiSong, IsFoundInAStandardFileAndInsideARiffFile) {
  const std::vector<std::uint8_t> song = page_player_test::threeNoteSong();
  EXPECT_TRUE(MidiPlayback::mayHoldSong(song));
  EXPECT_EQ(MidiPlayback::songIn(song), song);
  const std::vector<std::uint8_t> riff = page_player_test::inRiff(song);
  EXPECT_TRUE(MidiPlayback::mayHoldSong(riff));
  EXPECT_EQ(MidiPlayback::songIn(riff), song);
}

TEST(MidiSong, OtherFilesHoldNone) {
  const std::vector<std::uint8_t> song = page_player_test::threeNoteSong();
  std::vector<std::uint8_t> wave = page_player_test::inRiff(song);
  std::copy_n("WAVE", 4, wave.begin() + 8);
  EXPECT_FALSE(MidiPlayback::mayHoldSong(wave));
  EXPECT_TRUE(MidiPlayback::songIn(wave).empty());
  // A chunk that claims more than the file holds, and a song chunk that is not a song.
  std::vector<std::uint8_t> truncated = page_player_test::inRiff(song);
  truncated.resize(truncated.size() - 10);
  EXPECT_TRUE(MidiPlayback::songIn(truncated).empty());
  std::vector<std::uint8_t> notASong = page_player_test::inRiff(std::vector<std::uint8_t>(30, 'x'));
  EXPECT_TRUE(MidiPlayback::songIn(notASong).empty());
  EXPECT_TRUE(MidiPlayback::songIn({}).empty());
  EXPECT_FALSE(MidiPlayback::mayHoldSong({'M', 'T'}));
}

}  // namespace
