#pragma once

// The two texts the media player control raises that callers show verbatim, whatever the
// language of the rest; the shell's stand-in for the control raises them too.
namespace platform::player_texts {

inline constexpr const char* noDeviceOpen = "No MCI device open";
inline constexpr const char* unknownError = "Unknown error code";

}  // namespace platform::player_texts
