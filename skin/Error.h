#pragma once

#include <stdexcept>
#include <string>

namespace skin {

// An error raised by a handler or by a platform call; what() is UTF-8 text for the user.
// Handlers let it propagate to the general error report unless their window drops it.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace skin
