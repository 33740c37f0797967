#include "platform/system/ProgramLauncher.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/system/ProgramPath.h"

extern char** environ;

namespace platform {

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string findInPath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  const std::string folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    // An empty or relative entry means the current directory, which is never searched.
    if (folder.empty() || folder[0] != '/') continue;
    const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
    if (isExecutableFile(candidate)) return candidate;
  }
  return {};
}

std::string findProgram(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  try {
    const std::string beside = folderOf(programPath()) + name;
    if (isExecutableFile(beside)) return beside;
  } catch (...) {
    // Without our own folder, PATH alone decides.
  }
  return findInPath(name);
}

namespace {

bool startWith(const std::string& name, const std::string* argument) {
  const std::string program = findProgram(name);
  if (program.empty()) return false;
  std::vector<char*> arguments{const_cast<char*>(name.c_str())};
  if (argument) arguments.push_back(const_cast<char*>(argument->c_str()));
  arguments.push_back(nullptr);

  // Start it from a short-lived intermediate process, so that the program becomes the
  // init process's child and nobody has to wait for it. Between fork and exec only
  // async-signal-safe calls are made.
  const pid_t intermediate = fork();
  if (intermediate < 0) return false;
  if (intermediate == 0) {
    const pid_t child = fork();
    if (child == 0) {
      execve(program.c_str(), arguments.data(), environ);
      _exit(127);
    }
    _exit(child < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool startProgram(const std::string& name, const std::string& argument) { return startWith(name, &argument); }

bool startProgram(const std::string& name) { return startWith(name, nullptr); }

}  // namespace platform
