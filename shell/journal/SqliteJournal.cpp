#include "shell/journal/SqliteJournal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

#include "shell/journal/SqliteStatement.h"
#include "shell/journal/TextLines.h"

namespace journal {

namespace {

// "ulx1": the journal's mark in the file's header, by which a foreign database is told apart.
constexpr int applicationId = 0x756C7831;

// Each step brings the schema from its index to the next version.
const char* const migrations[] = {
    R"(CREATE TABLE attempts (
         id TEXT PRIMARY KEY,
         course TEXT NOT NULL,
         part TEXT NOT NULL,
         learner_id TEXT NOT NULL,
         learner_name TEXT NOT NULL,
         learner_group TEXT NOT NULL,
         started_at TEXT NOT NULL,
         ended_at TEXT,
         completion TEXT NOT NULL,
         success TEXT NOT NULL,
         lesson_status TEXT NOT NULL,
         score_raw REAL, score_min REAL, score_max REAL, score_scaled REAL,
         session_seconds REAL NOT NULL,
         revision INTEGER NOT NULL DEFAULT 1,
         sent_revision INTEGER NOT NULL DEFAULT 0);
       CREATE TABLE answers (
         attempt_id TEXT NOT NULL REFERENCES attempts(id) ON DELETE CASCADE,
         position INTEGER NOT NULL,
         interaction_id TEXT NOT NULL,
         kind TEXT, description TEXT, response TEXT, correct_responses TEXT,
         result TEXT, latency TEXT, weighting TEXT, page_time TEXT,
         answered_at TEXT NOT NULL,
         PRIMARY KEY (attempt_id, position));
       CREATE INDEX attempts_by_learner ON attempts(learner_id, started_at);)",
};

std::string stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

bool makeFolders(const std::string& folder) {
  if (folder.empty() || ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return true;
  if (errno != ENOENT) return false;
  const std::size_t slash = folder.rfind('/');
  return slash != std::string::npos && slash > 0 && makeFolders(folder.substr(0, slash)) &&
         (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST);
}

// The file readable by its owner alone, before SQLite writes a byte to it; its write-ahead
// log and index take the same rights from it.
bool prepareFile(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash != std::string::npos && !makeFolders(file.substr(0, slash))) return false;
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) return false;
  const bool owned = ::fchmod(descriptor, 0600) == 0;
  ::close(descriptor);
  return owned;
}

}  // namespace

SqliteJournal::SqliteJournal(std::string file, Opening opening) : file_(std::move(file)) {
  if (!(opening == Opening::First ? open() : openBeside())) close();
}

SqliteJournal::~SqliteJournal() { close(); }

std::string SqliteJournal::defaultFile() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string folder = data && *data ? data : std::string(home ? home : "") + "/.local/share";
  return folder + "/ulix/journal.sqlite";
}

bool SqliteJournal::open() {
  for (int round = 0; round < 2; ++round) {
    if (!prepareFile(file_)) {
      error_ = "Не удаётся создать файл журнала " + file_ + ".";
      return false;
    }
    if (sqlite3_open_v2(file_.c_str(), &database_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      error_ = "Не удаётся открыть журнал " + file_ + ".";
      return false;
    }
    sqlite3_busy_timeout(database_, 5000);
    const Verdict verdict = judge();
    if (verdict == Verdict::Usable || verdict == Verdict::Empty) {
      SqliteStatement version(database_, "PRAGMA user_version");
      const int from = verdict == Verdict::Empty || version.step() != SQLITE_ROW ? 0 : int(version.integer(0));
      return run("PRAGMA journal_mode=WAL") && run("PRAGMA synchronous=FULL") && run("PRAGMA foreign_keys=ON") && migrate(from);
    }
    setAside(verdict);
  }
  error_ = "Не удаётся начать новый журнал " + file_ + ".";
  return false;
}

bool SqliteJournal::openBeside() {
  if (sqlite3_open_v2(file_.c_str(), &database_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error_ = "Не удаётся открыть журнал " + file_ + ".";
    return false;
  }
  sqlite3_busy_timeout(database_, 5000);
  return run("PRAGMA synchronous=FULL");
}

SqliteJournal::Verdict SqliteJournal::judge() {
  SqliteStatement mark(database_, "PRAGMA application_id");
  if (mark.step() != SQLITE_ROW) return Verdict::Damaged;
  const long long id = mark.integer(0);
  SqliteStatement tables(database_, "SELECT count(*) FROM sqlite_master");
  if (tables.step() != SQLITE_ROW) return Verdict::Damaged;
  if (id == 0 && tables.integer(0) == 0) return Verdict::Empty;
  if (id != applicationId) return Verdict::Foreign;
  SqliteStatement version(database_, "PRAGMA user_version");
  if (version.step() != SQLITE_ROW) return Verdict::Damaged;
  if (version.integer(0) > schemaVersion) return Verdict::Newer;
  SqliteStatement check(database_, "PRAGMA quick_check");
  return check.step() == SQLITE_ROW && check.text(0) == "ok" ? Verdict::Usable : Verdict::Damaged;
}

bool SqliteJournal::migrate(int from) {
  if (from == 0 && !run(("PRAGMA application_id=" + std::to_string(applicationId)).c_str())) return false;
  for (int version = from; version < schemaVersion; ++version) {
    const std::string step = std::string("BEGIN IMMEDIATE;") + migrations[version] + ";PRAGMA user_version=" + std::to_string(version + 1) + ";COMMIT;";
    if (!run(step.c_str())) {
      run("ROLLBACK");
      return false;
    }
  }
  return true;
}

void SqliteJournal::setAside(Verdict verdict) {
  close();
  const char* kind = verdict == Verdict::Damaged ? "damaged" : verdict == Verdict::Newer ? "newer" : "foreign";
  const std::string aside = file_ + "." + kind + "-" + stamp();
  std::rename(file_.c_str(), aside.c_str());
  for (const char* companion : {"-wal", "-shm"}) std::rename((file_ + companion).c_str(), (aside + companion).c_str());
  const std::string name = aside.substr(aside.rfind('/') + 1);
  if (verdict == Verdict::Damaged) notice_ = "Журнал результатов был повреждён. Он отложен в файл «" + name + "», начат новый журнал.";
  else if (verdict == Verdict::Newer) notice_ = "Журнал результатов записан более новой версией программы. Он отложен в файл «" + name + "», начат новый журнал.";
  else notice_ = "Файл журнала результатов принадлежит другой программе. Он отложен в файл «" + name + "», начат новый журнал.";
}

bool SqliteJournal::keep(const Attempt& attempt) {
  if (!database_ || !run("BEGIN IMMEDIATE")) return false;
  SqliteStatement head(database_, R"(
      INSERT INTO attempts (id, course, part, learner_id, learner_name, learner_group, started_at, ended_at, completion, success,
                            lesson_status, score_raw, score_min, score_max, score_scaled, session_seconds)
      VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)
      ON CONFLICT (id) DO UPDATE SET ended_at = ?8, completion = ?9, success = ?10, lesson_status = ?11, score_raw = ?12,
          score_min = ?13, score_max = ?14, score_scaled = ?15, session_seconds = ?16, revision = revision + 1)");
  head.bind(1, attempt.id);
  head.bind(2, attempt.course);
  head.bind(3, attempt.part);
  head.bind(4, attempt.learner.id);
  head.bind(5, attempt.learner.name);
  head.bind(6, attempt.learner.group);
  head.bind(7, attempt.startedAt);
  head.bind(8, attempt.endedAt);
  head.bind(9, attempt.completion);
  head.bind(10, attempt.success);
  head.bind(11, attempt.lessonStatus);
  head.bind(12, attempt.scoreRaw);
  head.bind(13, attempt.scoreMin);
  head.bind(14, attempt.scoreMax);
  head.bind(15, attempt.scoreScaled);
  head.bind(16, attempt.totalSeconds());
  bool written = head.step() == SQLITE_DONE;
  SqliteStatement answer(database_, R"(
      INSERT OR REPLACE INTO answers (attempt_id, position, interaction_id, kind, description, response, correct_responses, result,
                                      latency, weighting, page_time, answered_at)
      VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12))");
  for (std::size_t position = 0; written && position < attempt.interactions.size(); ++position) {
    const Interaction& given = attempt.interactions[position];
    answer.bind(1, attempt.id);
    answer.bind(2, static_cast<long long>(position));
    answer.bind(3, given.id);
    answer.bind(4, given.type);
    answer.bind(5, given.description);
    answer.bind(6, given.learnerResponse);
    answer.bind(7, textLines::joined(given.correctResponses));
    answer.bind(8, given.result);
    answer.bind(9, given.latency);
    answer.bind(10, given.weighting);
    answer.bind(11, given.timestamp);
    answer.bind(12, given.recordedAt);
    written = answer.step() == SQLITE_DONE;
    answer.reset();
  }
  if (written && run("COMMIT")) return true;
  const bool full = sqlite3_errcode(database_) == SQLITE_FULL;
  error_ = full ? "На диске нет места для журнала результатов." : "Журнал результатов не записан: " + std::string(sqlite3_errmsg(database_));
  run("ROLLBACK");
  return false;
}

std::vector<Attempt> SqliteJournal::attempts() { return read("1"); }

std::vector<SqliteJournal::Unsent> SqliteJournal::unsent() {
  std::vector<long long> revisions;
  std::vector<Attempt> changed = read("revision > sent_revision", &revisions);
  std::vector<Unsent> found;
  for (std::size_t index = 0; index < changed.size(); ++index) found.push_back({std::move(changed[index]), revisions[index]});
  return found;
}

void SqliteJournal::markSent(const std::string& attemptId, long long revision) {
  SqliteStatement mark(database_, "UPDATE attempts SET sent_revision = ?2 WHERE id = ?1 AND sent_revision < ?2");
  mark.bind(1, attemptId);
  mark.bind(2, revision);
  mark.step();
}

// The attempts that meet the condition (an SQL expression of this file's own), with their
// answers; read in one transaction, so that an attempt and its answers agree.
std::vector<Attempt> SqliteJournal::read(const char* condition, std::vector<long long>* revisions) {
  std::vector<Attempt> found;
  if (!database_ || !run("BEGIN")) return found;
  std::map<std::string, std::size_t> byId;
  SqliteStatement heads(database_, (std::string(R"(
      SELECT id, course, part, learner_id, learner_name, learner_group, started_at, ended_at, completion, success, lesson_status,
             score_raw, score_min, score_max, score_scaled, session_seconds, revision FROM attempts WHERE )") +
                                    condition + " ORDER BY started_at DESC, id").c_str());
  while (heads.step() == SQLITE_ROW) {
    Attempt attempt;
    attempt.id = heads.text(0);
    attempt.course = heads.text(1);
    attempt.part = heads.text(2);
    attempt.learner = Learner{heads.text(3), heads.text(4), heads.text(5)};
    attempt.startedAt = heads.text(6);
    attempt.endedAt = heads.optionalText(7);
    attempt.completion = heads.text(8);
    attempt.success = heads.text(9);
    attempt.lessonStatus = heads.text(10);
    attempt.scoreRaw = heads.optionalNumber(11);
    attempt.scoreMin = heads.optionalNumber(12);
    attempt.scoreMax = heads.optionalNumber(13);
    attempt.scoreScaled = heads.optionalNumber(14);
    attempt.earlierSessionsSeconds = heads.optionalNumber(15).value_or(0);
    if (revisions) revisions->push_back(heads.integer(16));
    byId[attempt.id] = found.size();
    found.push_back(std::move(attempt));
  }
  SqliteStatement answers(database_, (std::string(R"(
      SELECT attempt_id, interaction_id, kind, description, response, correct_responses, result, latency, weighting, page_time, answered_at
      FROM answers WHERE attempt_id IN (SELECT id FROM attempts WHERE )") +
                                      condition + ") ORDER BY attempt_id, position").c_str());
  while (!found.empty() && answers.step() == SQLITE_ROW) {
    const auto owner = byId.find(answers.text(0));
    if (owner == byId.end()) continue;
    Interaction given{answers.text(1), answers.optionalText(2), answers.optionalText(3), answers.optionalText(4), answers.optionalText(6),
                      answers.optionalText(7), answers.optionalText(9), answers.optionalText(8), textLines::split(answers.text(5)), answers.text(10)};
    found[owner->second].interactions.push_back(std::move(given));
  }
  run("COMMIT");
  return found;
}

bool SqliteJournal::run(const char* statement) {
  return database_ && sqlite3_exec(database_, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteJournal::close() {
  if (database_) sqlite3_close_v2(database_);
  database_ = nullptr;
}

}  // namespace journal
