#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::page_player {

// What the shell and a page's player process say to each other: one line of words each,
// over the player's standard input (commands) and standard output (events). The clip is the
// player's descriptor 3, opened by the shell; its pictures go into the shared frame memory at
// descriptor 4 (FrameMemory).
//
// Commands: "area W H" (the picture's area in pixels; 0 0 when the picture is not seen),
// "play", "pause" (pauses, or goes on when paused), "stop", "loops N" (how many times a play
// runs through; 0 for ever), "release S" (the shell no longer shows the picture of slot S).
// Events: "opened P W H L" (has a picture 0/1, its natural size, its length in
// milliseconds), "failed TEXT", "picture S W H STRIDE" (slot S holds a picture),
// "state playing|paused|stopped", "ended" (the last run of a play has ended).
constexpr int clipDescriptor = 3;
constexpr int frameMemoryDescriptor = 4;

// A line's words; the text of "failed" is one word, the rest of its line.
struct Message {
  std::string name;
  std::vector<long long> numbers;
  std::string text;

  std::string line() const;
};

// Reads one line as the protocol writes it: a name of letters and the numbers the name takes,
// or for "failed" a text; nothing for any other line.
std::optional<Message> parseMessage(const std::string& line);

// Lines longer than this are not the protocol's.
constexpr std::size_t longestLine = 1024;

}  // namespace platform::page_player
