#pragma once

#include <string>

namespace platform {

// Answers the desktop's command-line conventions before anything else starts: with "--help"
// among the arguments the program's usage, with "--version" its version, on standard output.
// True when it answered, and the program then ends with status 0; other arguments are the
// program's own. `program` is "ulix", "viewer" or "q7"; `versionDetails`, when given, follows
// the version line (the shell names its page engine there).
bool answerStandardOptions(int argc, char* argv[], const char* program, const std::string& versionDetails = {});

}  // namespace platform
