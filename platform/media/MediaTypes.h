#pragma once

#include <stdexcept>

namespace platform {

// Raised by the media player control; what() is UTF-8 text meant for the user.
class MediaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a command sent with notification ended; the values are the ones callers compare with.
enum class NotifyOutcome { Successful = 1, Superseded = 2, Aborted = 4, Failure = 8 };

enum class PlaybackMode { NotOpen, Stopped, Playing, Paused };

}  // namespace platform
