#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "shell/journal/Attempt.h"
#include "shell/journal/ScormEdition.h"

namespace journal {

// One call of a page's run-time interface, as the page's script passes it on.
struct ScormCall {
  std::string instance;  // the interface object of one page, by the token it chose
  bool edition2004 = true;
  std::string part;      // the folder of the course the page lies in ("test")
  std::string function;  // in the 2004 edition's words: Initialize, GetValue, SetValue, Commit, Terminate,
                         // GetLastError, GetErrorString, GetDiagnostic
  std::string argument;  // the element, the parameter or the error code
  std::string value;     // what SetValue sets
};

// The run-time interface the course's pages report through: each page's interface object
// goes through Initialize … Terminate; the attempt it reports lives on from page to page of
// the same part of the course until a page ends it without suspending it. Every change of a
// reported attempt goes to the journal at once, so that a crash loses at most the answer
// being given.
class ScormRuntime {
 public:
  using AttemptSink = std::function<void(const Attempt&)>;
  using Clock = std::function<std::string()>;  // the time now, in UTC, as ISO 8601

  ScormRuntime(std::string course, Learner learner, AttemptSink journal, Clock clock = utcNow);

  ScormAnswer call(const ScormCall& call);
  const std::string& course() const { return course_; }
  // On a lab's shared account the student names themselves after the start.
  void setLearner(Learner learner) { learner_ = std::move(learner); }

  // How many interface objects and parts the shell follows at once: a page that makes more
  // loses the oldest, which a well-made page never has in use.
  static constexpr std::size_t mostInstances = 64;
  static constexpr std::size_t mostParts = 16;

  static std::string utcNow();

 private:
  enum class State { Fresh, Running, Ended };
  struct Instance {
    const ScormEdition* edition = nullptr;
    std::string part;
    State state = State::Fresh;
    int lastError = 0;
    std::string diagnostic;
  };

  Instance& instanceFor(const ScormCall& call);
  ScormAnswer initialize(Instance& instance, const ScormCall& call);
  ScormAnswer terminate(Instance& instance, const ScormCall& call);
  ScormAnswer getValue(Instance& instance, const ScormCall& call);
  ScormAnswer setValue(Instance& instance, const ScormCall& call);
  ScormAnswer commit(Instance& instance, const ScormCall& call);
  ScormAnswer orderFault(Instance& instance, CallOrderFault beforeStart, CallOrderFault afterEnd) const;
  Attempt& attemptOf(const std::string& part);
  void record(const Attempt& attempt) const;

  std::string course_;
  Learner learner_;
  AttemptSink journal_;
  Clock clock_;
  std::map<std::string, Instance> instances_;
  std::deque<std::string> instanceOrder_;  // oldest first
  std::map<std::string, Attempt> attempts_;  // the attempt going on in each part
  std::deque<std::string> partOrder_;
};

// A new attempt's key: a random UUID (version 4).
std::string randomAttemptId();

}  // namespace journal
