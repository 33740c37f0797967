#pragma once

#include <string>
#include <vector>

#include "shell/journal/Attempt.h"

struct sqlite3;

namespace journal {

// The journal on the student's machine: a SQLite file ($XDG_DATA_HOME/ulix/journal.sqlite),
// readable by its owner alone, in write-ahead mode with every commit on the disk before it
// returns, so that a crash or a power cut loses at most the answer being given. The file
// names itself by its application id and its schema by a version, which the journal brings
// up to date step by step; a damaged file, or one of another program or of a later version,
// is set aside under a name of its own, never overwritten, and a new journal started.
class SqliteJournal {
 public:
  // Opening it first judges the file (and sets aside one it cannot use) and brings its schema
  // up to date; a second connection to a journal already opened so takes it as it is.
  enum class Opening { First, Beside };
  explicit SqliteJournal(std::string file, Opening opening = Opening::First);
  ~SqliteJournal();
  SqliteJournal(const SqliteJournal&) = delete;
  SqliteJournal& operator=(const SqliteJournal&) = delete;

  // Whether the journal could be opened; if not, error() says why.
  bool isOpen() const { return database_ != nullptr; }
  const std::string& error() const { return error_; }
  // What the student should be told of the opening: a file set aside; empty when all is well.
  const std::string& notice() const { return notice_; }

  // Writes the attempt and its answers as they now stand, in one transaction. False, with
  // error() set, when it could not be written (a full disk): the caller keeps the attempt.
  bool keep(const Attempt& attempt);
  // Every attempt, with its answers, the newest first.
  std::vector<Attempt> attempts();

  // The attempts changed since they were last sent to the school's server, each with the
  // revision read, which markSent takes back once the server has it.
  struct Unsent {
    Attempt attempt;
    long long revision;
  };
  std::vector<Unsent> unsent();
  void markSent(const std::string& attemptId, long long revision);

  static constexpr int schemaVersion = 1;
  // Where a student's journal lies: the data folder's ulix/journal.sqlite.
  static std::string defaultFile();

 private:
  enum class Verdict { Usable, Empty, Damaged, Foreign, Newer };

  bool open();
  bool openBeside();
  std::vector<Attempt> read(const char* condition, std::vector<long long>* revisions = nullptr);
  Verdict judge();
  bool migrate(int from);
  void setAside(Verdict verdict);
  bool run(const char* statement);
  void close();

  std::string file_;
  sqlite3* database_ = nullptr;
  std::string error_;
  std::string notice_;
};

}  // namespace journal
