#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/journal/ScormRuntime.h"

namespace journal {

// On a lab's shared account the journal cannot know the student from the login: the first
// page that begins a report in a session has the student name themselves («Фамилия и имя»,
// «Класс») while its call waits, and calls that come meanwhile wait with it. A student who
// declines is not recorded for the rest of the session; the pages work on as without a
// journal. On a student's own account every call goes straight through.
class SharedAccountGate {
 public:
  using Reply = std::function<void(const std::string& json)>;
  // Shows the question; `answered` gets the name and the class, or nothing when declined.
  using Ask = std::function<void(std::function<void(std::optional<Learner> named)> answered)>;

  SharedAccountGate(ScormRuntime& runtime, bool shared, std::string login, Ask ask);

  void answer(const std::map<std::string, std::string>& fields, const Reply& reply);

 private:
  enum class State { Named, Unnamed, Asking, Declined };
  struct Waiting {
    std::map<std::string, std::string> fields;
    Reply reply;
  };

  void named(std::optional<Learner> learner);
  void pass(const std::map<std::string, std::string>& fields, const Reply& reply);

  ScormRuntime& runtime_;
  std::string login_;
  Ask ask_;
  State state_;
  std::vector<Waiting> waiting_;
};

}  // namespace journal
