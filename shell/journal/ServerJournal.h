#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/journal/Attempt.h"

struct pg_conn;

namespace journal {

// The journal on the school's PostgreSQL server (the schema of journal-server.sql), as one
// student's shell writes to it: an attempt with its answers, in one transaction, keyed by the
// attempt's id, so that sending it again changes nothing twice. The server's own rules decide
// what a student may write; an attempt the server has seen end is left as it is there.
class ServerJournal {
 public:
  // `connection`: a libpq connection string or URI, or a service name of pg_service.conf.
  explicit ServerJournal(std::string connection);
  ~ServerJournal();
  ServerJournal(const ServerJournal&) = delete;
  ServerJournal& operator=(const ServerJournal&) = delete;

  enum class Sent {
    Done,     // the server has the attempt as it now stands
    Later,    // the server cannot be reached or answered too slowly: try again later
    Refused,  // the server will never take it (its rules forbid it): do not try again
  };
  Sent send(const Attempt& attempt);
  // Every attempt the connected role may read (a teacher's: all; a student's: their own),
  // with its answers, the newest first; none when the server cannot be read, with error() set.
  std::optional<std::vector<Attempt>> attempts();
  // Why the last send was not Done.
  const std::string& error() const { return error_; }

  // What libpq is given: the setting's text, with short waits where it names none.
  static std::string connectionOf(const std::string& setting);

 private:
  bool connect();
  Sent write(const Attempt& attempt);
  Sent failure(const std::string& state);
  bool run(const char* statement);
  void drop();

  std::string connection_;
  pg_conn* server_ = nullptr;
  std::string error_;
};

}  // namespace journal
