#pragma once

#include <string>

namespace platform {

// The full path of the running program's own file, whatever name or link it was started by.
// Throws skin::Error when the system does not tell.
std::string programPath();

// The folder part of a path through its last "/", so "/opt/ulix/ulix" gives "/opt/ulix/";
// a path without a "/" gives the empty text.
std::string folderOf(const std::string& path);

}  // namespace platform
