#pragma once

#include <optional>
#include <string>
#include <vector>

namespace journal {

// Who takes a course: the account's login and full name, or on a lab's shared account the
// name and class the student gave for the session.
struct Learner {
  std::string id;
  std::string name;
  std::string group;  // the class ("9Б"); empty on a student's own account
};

// One answer of an attempt: an interaction, in the run-time interface's words. Each field is
// absent until the page sets it; the texts are as the page gave them, checked in form.
struct Interaction {
  std::string id;
  std::optional<std::string> type;
  std::optional<std::string> description;
  std::optional<std::string> learnerResponse;
  std::optional<std::string> result;
  std::optional<std::string> latency;
  std::optional<std::string> timestamp;
  std::optional<std::string> weighting;
  std::vector<std::string> correctResponses;
  std::string recordedAt;  // when the shell first heard of it, in UTC (ISO 8601)
};

// One attempt of a learner at one part of a course (a self-test), from its first report to
// its end. The statuses are kept in the 2004 edition's words; an attempt that a 1.2 page
// reports keeps the status as the page set it beside them.
struct Attempt {
  std::string id;      // a random UUID: the attempt's key here and on the school's server
  std::string course;  // the course's folder
  std::string part;    // the part of the course that reports, its folder ("test")
  Learner learner;
  std::string startedAt;
  std::optional<std::string> endedAt;  // absent while the attempt may go on
  std::string completion = "unknown";  // completed, incomplete, not attempted, unknown
  std::string success = "unknown";     // passed, failed, unknown
  std::string lessonStatus = "not attempted";  // what a 1.2 page set
  std::optional<double> scoreRaw, scoreMin, scoreMax, scoreScaled;
  std::optional<double> progress;
  double earlierSessionsSeconds = 0;  // the sessions that ended, summed
  std::optional<double> sessionSeconds;  // the session time the page reported last
  std::optional<std::string> location;
  std::optional<std::string> suspendData;
  std::string exit;
  std::string entry = "ab-initio";
  std::vector<Interaction> interactions;

  double totalSeconds() const { return earlierSessionsSeconds + sessionSeconds.value_or(0); }
  bool reported() const { return completion != "unknown" || lessonStatus != "not attempted" || !interactions.empty() || scoreRaw || scoreScaled || suspendData; }
};

}  // namespace journal
