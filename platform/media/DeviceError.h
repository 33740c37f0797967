#pragma once

#include <stdexcept>

namespace platform {

// A fault of the playback device. what() is the device's own text for the user (UTF-8),
// empty when the device has no text for the fault.
class DeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
