#pragma once

#include <string>

namespace platform {

// Starts a program of the product by its bare name with one argument, the way the shell's
// buttons do: the program is looked up first in the starting program's own folder, then in
// the absolute folders of PATH, never in the current directory (a program planted in
// whatever folder the user stands in must not run). It inherits the current directory and
// environment. Nobody waits for it: it runs detached and leaves no zombie behind. Returns
// false, and starts nothing, when no such program is found or it cannot be started.
bool startProgram(const std::string& name, const std::string& argument);

// The same without an argument.
bool startProgram(const std::string& name);

// Where startProgram would find the program; empty when it would not.
std::string findProgram(const std::string& name);

// Where a program of that bare name lies in the absolute folders of PATH (the system's
// standard folders when PATH is unset), never in the current directory; empty when none does.
std::string findInPath(const std::string& name);

}  // namespace platform
