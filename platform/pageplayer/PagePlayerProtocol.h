#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::page_player {

// What the shell and a page's player process say to each other: one line of words each,
// over the player's standard input (commands) and standard output (events). The clip is the
// player's descriptor 3, opened by the shell.
//
// Commands: "window W C" (show the pictures in a window of the player's own inside the shell's
// X window W; C 1 for the player's controls), "place X Y W H BX BY BW BH" (the part of the
// shell's window the element's box is seen in, empty when none is, and the whole box, in the
// window's pixels), "shape X Y W H ..." (the parts of that seen part that no other part of the
// shell's window covers, relative to it; at most 16), "play", "pause" (pauses, or goes on when paused), "stop", "loops N" (how
// many times a play runs through; 0 for ever), "seek MS" (go to that many milliseconds from
// the start, playing or not as before), "volume V" (0 silent to 100 as recorded),
// "fullscreen 1|0" (the clip over the whole screen, or back in its box), "autostart 1|0" (for
// the movie player, which must know before it reads the movie whether it starts by itself; the
// page player takes its start from "play").
// Events: "opened P W H L" (has a picture 0/1, its natural size, its length in milliseconds),
// "failed TEXT", "state playing|paused|stopped" followed by "position MS" (where the play then
// stands), "ended" (the last run of a play has ended), "windowed" (the student left the
// whole screen with Escape).
constexpr int clipDescriptor = 3;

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
