#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "shell/journal/Attempt.h"
#include "shell/journal/SqliteJournal.h"

namespace journal {

// Writes the attempts to the journal on a thread of its own, so that the shell's window never
// waits for the disk. Of the changes to an attempt that queue up, only its newest state is
// written. An attempt that could not be written (a full disk) stays queued and is tried again
// with the next change, and every few seconds; the shell has it in memory meanwhile.
class JournalWriter {
 public:
  // Called on the writer's thread when the journal's state matters to the student: a file set
  // aside, a write that failed (the text to show), or "" when the trouble has passed. Nothing
  // is told before the first attempt is submitted.
  using Notice = std::function<void(const std::string& text)>;

  // `server`: the school's server as the machine's setting names it; empty for none.
  JournalWriter(std::string file, Notice notice, std::string server = {});
  // Writes what is queued, then ends the thread.
  ~JournalWriter();

  void submit(const Attempt& attempt);
  // Blocks until everything submitted so far is written or has failed: for tests and the end.
  void flush();

 private:
  void work();
  void tell(const std::string& text);

  std::string file_;
  Notice notice_;
  std::string server_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::condition_variable idle_;
  std::map<std::string, Attempt> queued_;  // by attempt id
  unsigned long long submitted_ = 0;  // changes submitted so far
  unsigned long long handled_ = 0;    // of those, how many a round of writing has taken
  bool stopping_ = false;
  std::string lastNotice_;
  std::thread thread_;
};

}  // namespace journal
