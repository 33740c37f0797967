#include "shell/journal/ServerSender.h"

#include <chrono>
#include <cstdio>

#include "shell/journal/ServerJournal.h"
#include "shell/journal/SqliteJournal.h"

namespace journal {

namespace {

constexpr auto retryAfter = std::chrono::seconds(3);

void tell(const std::string& text) { std::fprintf(stderr, "ulix: %s\n", text.c_str()); }

}  // namespace

ServerSender::ServerSender(std::string journalFile, std::string connection)
    : journalFile_(std::move(journalFile)), connection_(std::move(connection)), thread_([this] { work(); }) {}

ServerSender::~ServerSender() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  woken_.notify_all();
  thread_.join();
}

void ServerSender::wake() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    changed_ = true;
  }
  woken_.notify_all();
}

void ServerSender::work() {
  SqliteJournal journal(journalFile_, SqliteJournal::Opening::Beside);
  ServerJournal server(connection_);
  bool reachable = true;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    // While the server cannot be reached, what waits goes again after a while.
    if (reachable) woken_.wait(lock, [this] { return stopping_ || changed_; });
    else woken_.wait_for(lock, retryAfter, [this] { return stopping_; });
    if (stopping_) break;
    changed_ = false;
    lock.unlock();
    bool sentAll = true;
    for (const SqliteJournal::Unsent& waiting : journal.unsent()) {
      const ServerJournal::Sent sent = server.send(waiting.attempt);
      if (sent == ServerJournal::Sent::Later) {
        sentAll = false;
        break;
      }
      if (sent == ServerJournal::Sent::Refused) tell("попытка " + waiting.attempt.id + " не принята сервером: " + server.error());
      journal.markSent(waiting.attempt.id, waiting.revision);
    }
    if (sentAll != reachable) tell(sentAll ? "журнал снова передаётся на сервер" : server.error() + " Ответы ждут в журнале на этом компьютере.");
    reachable = sentAll;
    lock.lock();
  }
}

}  // namespace journal
