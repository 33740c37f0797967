#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace journal {

// Sends the local journal's changed attempts to the school's server, on a thread of its own:
// after every change the writer tells it of, and while the server cannot be reached, again
// every few seconds. An attempt counts as sent once the server has it as the journal read it;
// one changed meanwhile goes again. Nothing waits for the server but this thread.
class ServerSender {
 public:
  ServerSender(std::string journalFile, std::string connection);
  ~ServerSender();
  ServerSender(const ServerSender&) = delete;
  ServerSender& operator=(const ServerSender&) = delete;

  // The local journal has changed.
  void wake();

 private:
  void work();

  std::string journalFile_;
  std::string connection_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool changed_ = true;  // what was left unsent by an earlier run goes at once
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace journal
