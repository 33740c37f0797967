#include "platform/html/WindowFlood.h"

namespace platform {

void WindowFlood::forgetBefore(std::deque<Clock::time_point>& times, Clock::time_point since) {
  while (!times.empty() && times.front() < since) times.pop_front();
}

WindowFlood::Verdict WindowFlood::asked(Clock::time_point now) {
  if (forbidden_) {
    forgetBefore(refused_, now - shortTime);
    refused_.push_back(now);
    return static_cast<int>(refused_.size()) >= windowsInAShortTime ? Verdict::Stop : Verdict::Refuse;
  }
  if (asking_) return Verdict::Refuse;
  forgetBefore(opened_, now - shortTime);
  if (static_cast<int>(opened_.size()) >= windowsInAShortTime) {
    asking_ = true;
    return Verdict::Ask;
  }
  opened_.push_back(now);
  return Verdict::Open;
}

void WindowFlood::allowed() {
  asking_ = false;
  opened_.clear();
}

void WindowFlood::forbidden() {
  asking_ = false;
  forbidden_ = true;
}

}  // namespace platform
