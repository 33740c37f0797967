#pragma once

#include <cstdint>
#include <vector>

namespace page_player_test {

// A standard MIDI file of one track: three notes (C, E, G), a quarter note each at 120 beats
// a minute, a second and a half in all.
std::vector<std::uint8_t> threeNoteSong();

// The bytes as an RMI file holds a song: RIFF "RMID" with the song as its "data" chunk.
std::vector<std::uint8_t> inRiff(const std::vector<std::uint8_t>& song);

}  // namespace page_player_test
