#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>

#include "platform/player/SurveyReport.h"

class QSocketNotifier;

namespace platform {

// A survey of one clip (see ClipSurvey) in a child process that loads the player module.
// Made at the program's first moment, before any thread, because it forks: the child then
// works beside the shell's own start, and the media stack never loads into the shell for it.
// A child that crashes on a damaged clip takes nothing else with it.
class SurveyProcess {
 public:
  SurveyProcess(const std::string& modulePath, std::string clipPath);
  ~SurveyProcess();  // a child still at work is killed
  SurveyProcess(const SurveyProcess&) = delete;
  SurveyProcess& operator=(const SurveyProcess&) = delete;

  const std::string& clipPath() const { return clipPath_; }

  // Waits for the verdict. A child that ends without one failed on the clip; one that gives
  // none for a long time leaves the clip to the player.
  const SurveyVerdict& verdict();
  // For a clip that runs on its clock: calls `onLength` from the event loop once the length
  // is known, or with nothing when the child ends without it; at once, from the event loop,
  // when that is already so.
  void whenLengthKnown(std::function<void(std::optional<std::chrono::microseconds>)> onLength);

 private:
  std::optional<std::string> nextLine(std::chrono::steady_clock::time_point deadline);
  std::optional<std::string> takeBufferedLine();
  void readMore();
  void readLength();
  void deliverLength();
  void finish();

  std::string clipPath_;
  pid_t child_ = -1;
  int fd_ = -1;
  std::string buffer_;
  bool ended_ = false;
  std::optional<SurveyVerdict> verdict_;
  std::optional<std::optional<std::chrono::microseconds>> length_;  // once the child has told, or ended
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void(std::optional<std::chrono::microseconds>)> onLength_;
  QObject context_;  // of the calls queued for the event loop
};

}  // namespace platform
