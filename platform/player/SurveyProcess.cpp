#include "platform/player/SurveyProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>

#include "platform/media/PlayerTexts.h"
#include "platform/player/PlayerModule.h"
#include "platform/player/PlayerModuleEntry.h"

namespace platform {

namespace {

// Far beyond any clip on a local disk; a drive still spinning up gets its time.
constexpr std::chrono::seconds verdictLimit{20};

// The child writes its report and ends at once, running none of the program's exit
// handlers: they belong to the shell.
[[noreturn]] void runChild(const std::string& modulePath, const std::string& clipPath, int fd, pid_t shell) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != shell) _exit(0);  // the shell ended before the line above took effect
  PlayerModule module(modulePath);
  if (const PlayerModuleEntries* entries = module.entries()) entries->surveyClip(clipPath.c_str(), fd);
  _exit(0);
}

}  // namespace

SurveyProcess::SurveyProcess(const std::string& modulePath, std::string clipPath) : clipPath_(std::move(clipPath)) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t shell = getpid();
  child_ = fork();
  if (child_ == 0) {
    close(ends[0]);
    runChild(modulePath, clipPath_, ends[1], shell);
  }
  close(ends[1]);
  if (child_ < 0) {
    close(ends[0]);
    return;
  }
  fd_ = ends[0];
}

SurveyProcess::~SurveyProcess() { finish(); }

// Without a child (no pipe or no fork) the player decides, as it would have without a survey.
const SurveyVerdict& SurveyProcess::verdict() {
  if (verdict_) return *verdict_;
  verdict_ = SurveyVerdict{SurveyVerdict::Kind::NeedsPlayer, {}};
  if (fd_ < 0) return *verdict_;
  const auto deadline = std::chrono::steady_clock::now() + verdictLimit;
  const auto line = nextLine(deadline);
  if (line) {
    if (auto verdict = survey_report::parseVerdict(*line)) verdict_ = std::move(*verdict);
  } else if (ended_) {
    verdict_ = SurveyVerdict{SurveyVerdict::Kind::Fails, player_texts::unknownError};
  }
  if (verdict_->kind != SurveyVerdict::Kind::RunsOnItsClock) finish();
  return *verdict_;
}

void SurveyProcess::whenLengthKnown(std::function<void(std::optional<std::chrono::microseconds>)> onLength) {
  onLength_ = std::move(onLength);
  if (length_ || fd_ < 0) {
    QTimer::singleShot(0, &context_, [this] { deliverLength(); });
    return;
  }
  if (notifier_) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, &context_, [this] { readLength(); });
  // A length already read with the verdict gives no further signal.
  if (buffer_.find('\n') != std::string::npos) QTimer::singleShot(0, &context_, [this] { readLength(); });
}

void SurveyProcess::readLength() {
  if (length_) return deliverLength();
  std::optional<std::string> line = takeBufferedLine();
  if (!line && !ended_) {
    readMore();
    line = takeBufferedLine();
  }
  if (!line && !ended_) return;  // part of a line; the rest comes
  length_ = line ? survey_report::parseLength(*line) : std::nullopt;
  finish();
  deliverLength();
}

void SurveyProcess::deliverLength() {
  if (!length_) length_.emplace();  // no child to tell
  if (const auto onLength = std::exchange(onLength_, nullptr)) onLength(*length_);
}

std::optional<std::string> SurveyProcess::nextLine(std::chrono::steady_clock::time_point deadline) {
  while (true) {
    if (auto line = takeBufferedLine()) return line;
    if (ended_) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd watched{fd_, POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return std::nullopt;
    if (ready > 0) readMore();
  }
}

std::optional<std::string> SurveyProcess::takeBufferedLine() {
  const auto end = buffer_.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  return line;
}

// The report is a few short lines; one far longer than those is not read to its end.
void SurveyProcess::readMore() {
  constexpr std::size_t longestReport = 64 * 1024;
  char chunk[4096];
  const ssize_t count = read(fd_, chunk, sizeof chunk);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0 || buffer_.size() + static_cast<std::size_t>(count) > longestReport) {
    ended_ = true;
    return;
  }
  buffer_.append(chunk, static_cast<std::size_t>(count));
}

// Nothing more is wanted from the child: it is stopped, if it still works, and reaped.
void SurveyProcess::finish() {
  notifier_.reset();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  ended_ = true;
  if (child_ > 0) {
    kill(child_, SIGKILL);
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  child_ = -1;
}

}  // namespace platform
