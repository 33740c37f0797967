#include "platform/html/legacy/PagePlayerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace platform {

namespace {

// Descriptors that close themselves when the object goes.
struct Descriptor {
  int value = -1;
  ~Descriptor() {
    if (value >= 0) close(value);
  }
  int release() { return std::exchange(value, -1); }
};

int openClip(const QString& clipFile) {
  const int descriptor = open(clipFile.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  struct stat status {};
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (descriptor >= 0) close(descriptor);
    throw std::runtime_error("the clip cannot be opened");
  }
  return descriptor;
}

// The player starts with the default signal handling and nothing blocked, whatever the
// shell's threads have set for themselves.
class SpawnSettings {
 public:
  SpawnSettings() {
    posix_spawnattr_init(&attributes_);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_init(&actions_);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  void give(int descriptor, int as) { posix_spawn_file_actions_adddup2(&actions_, descriptor, as); }
  pid_t spawn(const std::string& program) {
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, program.c_str(), &actions_, &attributes_, arguments, environ) == 0 ? pid : -1;
  }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

}  // namespace

PagePlayerProcess::PagePlayerProcess(const QString& program, const QString& clipFile) {
  Descriptor clip{openClip(clipFile)};
  int commandEnds[2], eventEnds[2];
  if (pipe2(commandEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the player");
  Descriptor commandRead{commandEnds[0]}, commandWrite{commandEnds[1]};
  if (pipe2(eventEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the player");
  Descriptor eventRead{eventEnds[0]}, eventWrite{eventEnds[1]};
  SpawnSettings settings;
  settings.give(commandRead.value, STDIN_FILENO);
  settings.give(eventWrite.value, STDOUT_FILENO);
  settings.give(clip.value, page_player::clipDescriptor);
  pid_ = settings.spawn(program.toStdString());
  if (pid_ < 0) throw std::runtime_error("the player did not start");
  commands_ = commandWrite.release();
  events_ = eventRead.release();
  fcntl(commands_, F_SETFL, O_NONBLOCK);
  fcntl(events_, F_SETFL, O_NONBLOCK);
  notifier_ = std::make_unique<QSocketNotifier>(events_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
}

// The player ends at once: its sound stops with it.
PagePlayerProcess::~PagePlayerProcess() {
  notifier_.reset();
  if (commands_ >= 0) close(commands_);
  if (events_ >= 0) close(events_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

void PagePlayerProcess::send(const page_player::Message& command) {
  if (commands_ < 0) return;
  const std::string line = command.line();
  while (write(commands_, line.data(), line.size()) < 0 && errno == EINTR) {
  }
}

// A handler may end this object; nothing of it is touched after that.
void PagePlayerProcess::readEvents() {
  const QPointer<PagePlayerProcess> alive(this);
  char bytes[4096];
  for (;;) {
    const ssize_t got = read(events_, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) break;
    if (got <= 0) {
      notifier_->setEnabled(false);
      if (onGone_) onGone_();  // may end this object
      return;
    }
    pending_.append(bytes, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (const auto event = page_player::parseMessage(line); event && onEvent_) onEvent_(*event);
      if (!alive) return;
    }
    if (pending_.size() > page_player::longestLine) pending_.clear();
  }
}

}  // namespace platform
