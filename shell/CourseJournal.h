#pragma once

#include <memory>
#include <string>

namespace platform {
class CourseBrowser;
}
namespace skin {
class Desktop;
}
namespace journal {
class JournalWriter;
class ScormRuntime;
class SharedAccountGate;
}  // namespace journal

// The teacher's journal for one run of the shell: the run-time interface the course's pages
// report through, the student it records (the account's, or on a lab's shared account the
// one who names themselves), and the journal written on the machine and, where the machine's
// setting names one, on the school's server. What the student must know of the journal (a
// file set aside, a full disk) is shown in a message box.
class CourseJournal {
 public:
  CourseJournal(const std::string& courseFolder, platform::CourseBrowser& browser, skin::Desktop& desktop);
  ~CourseJournal();

 private:
  std::unique_ptr<journal::JournalWriter> writer_;
  std::unique_ptr<journal::ScormRuntime> runtime_;
  std::unique_ptr<journal::SharedAccountGate> gate_;
};
