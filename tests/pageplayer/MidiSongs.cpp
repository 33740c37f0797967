#include "MidiSongs.h"

namespace page_player_test {

namespace {

void append32(std::vector<std::uint8_t>& bytes, std::uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (bigEndian ? 24 - 8 * i : 8 * i)));
}

}  // namespace

std::vector<std::uint8_t> threeNoteSong() {
  // Division 96 ticks a quarter note; each note on for 96 ticks, then off.
  const std::vector<std::uint8_t> track{0x00, 0x90, 0x3c, 0x64, 0x60, 0x80, 0x3c, 0x00, 0x00, 0x90, 0x40, 0x64,
                                        0x60, 0x80, 0x40, 0x00, 0x00, 0x90, 0x43, 0x64, 0x60, 0x80, 0x43, 0x00,
                                        0x00, 0xff, 0x2f, 0x00};
  std::vector<std::uint8_t> song{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60, 'M', 'T', 'r', 'k'};
  append32(song, static_cast<std::uint32_t>(track.size()), true);
  song.insert(song.end(), track.begin(), track.end());
  return song;
}

std::vector<std::uint8_t> inRiff(const std::vector<std::uint8_t>& song) {
  std::vector<std::uint8_t> file{'R', 'I', 'F', 'F'};
  append32(file, static_cast<std::uint32_t>(4 + 8 + song.size() + (song.size() & 1)), false);
  file.insert(file.end(), {'R', 'M', 'I', 'D', 'd', 'a', 't', 'a'});
  append32(file, static_cast<std::uint32_t>(song.size()), false);
  file.insert(file.end(), song.begin(), song.end());
  if (song.size() & 1) file.push_back(0);
  return file;
}

}  // namespace page_player_test
