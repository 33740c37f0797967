#include "shell/journal/JournalWriter.h"

#include <chrono>
#include <utility>

#include "shell/journal/ServerSender.h"

namespace journal {

namespace {

constexpr auto retryAfter = std::chrono::seconds(5);

}  // namespace

JournalWriter::JournalWriter(std::string file, Notice notice, std::string server)
    : file_(std::move(file)), notice_(std::move(notice)), server_(std::move(server)), thread_([this] { work(); }) {}

JournalWriter::~JournalWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void JournalWriter::submit(const Attempt& attempt) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_[attempt.id] = attempt;
    ++submitted_;
  }
  changed_.notify_all();
}

void JournalWriter::flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  const unsigned long long target = submitted_;
  idle_.wait(lock, [this, target] { return handled_ >= target; });
}

// The journal is opened on this thread, which alone uses it.
void JournalWriter::work() {
  SqliteJournal journal(file_);
  // What the student should know of the journal is told once a page reports something: a
  // student who never takes a test is not troubled with it. A journal that could not be
  // opened is told as each failed write is.
  std::string openingNotice = journal.isOpen() ? journal.notice() : std::string();
  // The sender opens the journal beside this thread once it has been judged and set up.
  std::unique_ptr<ServerSender> sender;
  if (!server_.empty() && journal.isOpen()) sender = std::make_unique<ServerSender>(file_, server_);
  bool failing = false;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    // While the journal fails, what is queued is tried again with the next change or after a while.
    if (failing) changed_.wait_for(lock, retryAfter, [this] { return stopping_ || submitted_ != handled_; });
    else changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) {
      if (stopping_) break;
      continue;
    }
    std::map<std::string, Attempt> taken;
    taken.swap(queued_);
    const unsigned long long takenUpTo = submitted_;
    lock.unlock();
    if (!openingNotice.empty()) tell(std::exchange(openingNotice, std::string()));
    std::map<std::string, Attempt> failed;
    for (auto& [id, attempt] : taken) {
      if (!journal.keep(attempt)) failed.emplace(id, std::move(attempt));
    }
    if (failed.empty() == failing) tell(failed.empty() ? std::string() : journal.error());
    failing = !failed.empty();
    if (sender && failed.size() < taken.size()) sender->wake();
    lock.lock();
    // A newer state submitted meanwhile wins over the one that failed.
    for (auto& [id, attempt] : failed) queued_.emplace(id, std::move(attempt));
    handled_ = takenUpTo;
    idle_.notify_all();
    if (stopping_ && (queued_.empty() || failing)) break;
  }
  handled_ = submitted_;
  idle_.notify_all();
}

void JournalWriter::tell(const std::string& text) {
  if (text == lastNotice_) return;
  lastNotice_ = text;
  if (notice_) notice_(text);
}

}  // namespace journal
