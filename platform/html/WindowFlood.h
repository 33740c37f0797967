#pragma once

#include <chrono>
#include <deque>

namespace platform {

// How a page opens windows of its own (modal dialogs): after a few in a short time the
// student is asked whether the page may go on, so that a page that opens one dialog after
// another cannot hold the student. A page the student forbids, here or in one of its message
// boxes, opens no window (dialog, popup, message box) until it is left, and one that keeps
// asking for dialogs after that is stopped: its script waits in each request, so it would hold
// its renderer for ever.
class WindowFlood {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Verdict {
    Open,    // the window opens
    Ask,     // the student is asked first; nothing else opens meanwhile
    Refuse,  // the page gets no window
    Stop,    // the page is stopped
  };

  static constexpr int windowsInAShortTime = 3;
  static constexpr Clock::duration shortTime = std::chrono::seconds(10);

  // For each window the page asks for.
  Verdict asked(Clock::time_point now);
  // The student's answer to the question.
  void allowed();
  void forbidden();
  bool forbids() const { return forbidden_; }
  // Another document is shown: it starts with nothing counted.
  void pageLeft() { *this = WindowFlood(); }

 private:
  static void forgetBefore(std::deque<Clock::time_point>& times, Clock::time_point since);

  std::deque<Clock::time_point> opened_;
  std::deque<Clock::time_point> refused_;
  bool asking_ = false;
  bool forbidden_ = false;
};

}  // namespace platform
