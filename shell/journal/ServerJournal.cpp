#include "shell/journal/ServerJournal.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "shell/journal/ScormValues.h"
#include "shell/journal/TextLines.h"

namespace journal {

namespace {

// The parameters of one statement, as libpq takes them: texts, or null for SQL's NULL.
class Parameters {
 public:
  Parameters& add(const std::string& text) { return add(std::optional<std::string>(text)); }
  Parameters& add(const std::optional<std::string>& text) {
    texts_.push_back(text);
    return *this;
  }
  Parameters& add(const std::optional<double>& number) {
    return add(number ? std::optional<std::string>(values::decimalText(*number)) : std::nullopt);
  }

  PGresult* run(PGconn* server, const char* statement) {
    std::vector<const char*> pointers;
    for (const auto& text : texts_) pointers.push_back(text ? text->c_str() : nullptr);
    return PQexecParams(server, statement, int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0);
  }

 private:
  std::vector<std::optional<std::string>> texts_;
};

// A statement's result, cleared with its owner.
class Result {
 public:
  explicit Result(PGresult* result) : result_(result) {}
  ~Result() { PQclear(result_); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;

  bool succeeded() const {
    const ExecStatusType status = PQresultStatus(result_);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  }
  int rows() const { return PQntuples(result_); }
  std::string text(int row, int column) const { return PQgetvalue(result_, row, column); }
  std::optional<std::string> optionalText(int row, int column) const {
    if (PQgetisnull(result_, row, column)) return std::nullopt;
    return text(row, column);
  }
  std::optional<double> optionalNumber(int row, int column) const {
    if (PQgetisnull(result_, row, column)) return std::nullopt;
    return std::strtod(PQgetvalue(result_, row, column), nullptr);
  }
  std::string state() const {
    const char* code = result_ ? PQresultErrorField(result_, PG_DIAG_SQLSTATE) : nullptr;
    return code ? code : "";
  }

 private:
  PGresult* result_;
};

// Whether a failed statement's SQLSTATE says the server will refuse the same data again:
// its rules, a value out of form. The others (a lost connection, a shutdown, a timeout, too
// many clients) pass.
bool isLasting(const std::string& state) {
  const std::string kind = state.substr(0, 2);
  return kind == "22" || kind == "23" || kind == "42" || kind == "44";
}

const char* const addAttempt = R"(
  INSERT INTO ulix.attempts (id, course, part, learner_id, learner_name, learner_group, started_at, completion, success,
                             lesson_status, score_raw, score_min, score_max, score_scaled, session_seconds)
  VALUES ($1::uuid, $2, $3, $4, $5, $6, $7::timestamptz, $8, $9, $10, $11::float8, $12::float8, $13::float8, $14::float8, $15::float8)
  ON CONFLICT (id) DO UPDATE SET completion = EXCLUDED.completion, success = EXCLUDED.success, lesson_status = EXCLUDED.lesson_status,
      score_raw = EXCLUDED.score_raw, score_min = EXCLUDED.score_min, score_max = EXCLUDED.score_max,
      score_scaled = EXCLUDED.score_scaled, session_seconds = EXCLUDED.session_seconds)";

const char* const addAnswer = R"(
  INSERT INTO ulix.answers (attempt_id, position, interaction_id, kind, description, response, correct_responses, result, latency,
                            weighting, page_time, answered_at)
  VALUES ($1::uuid, $2::integer, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12::timestamptz)
  ON CONFLICT (attempt_id, position) DO UPDATE SET kind = EXCLUDED.kind, description = EXCLUDED.description,
      response = EXCLUDED.response, correct_responses = EXCLUDED.correct_responses, result = EXCLUDED.result,
      latency = EXCLUDED.latency, weighting = EXCLUDED.weighting, page_time = EXCLUDED.page_time)";

}  // namespace

ServerJournal::ServerJournal(std::string connection) : connection_(connectionOf(connection)) {}

ServerJournal::~ServerJournal() { drop(); }

std::string ServerJournal::connectionOf(const std::string& setting) {
  const bool isString = setting.find('=') != std::string::npos || setting.rfind("postgres://", 0) == 0 || setting.rfind("postgresql://", 0) == 0;
  return isString ? setting : "service=" + setting;
}

ServerJournal::Sent ServerJournal::send(const Attempt& attempt) {
  if (!connect()) return Sent::Later;
  const Sent sent = write(attempt);
  if (sent != Sent::Done && server_) PQclear(PQexec(server_, "ROLLBACK"));
  if (PQstatus(server_) != CONNECTION_OK) drop();
  return sent;
}

// The setting's own values win over the waits set here: libpq takes the expanded string last.
bool ServerJournal::connect() {
  if (server_ && PQstatus(server_) == CONNECTION_OK) return true;
  drop();
  const char* keywords[] = {"connect_timeout", "application_name", "options", "keepalives_idle", "keepalives_interval", "keepalives_count",
                            "tcp_user_timeout", "dbname", nullptr};
  const char* values[] = {"5", "ulix", "-c statement_timeout=15000", "5", "2", "3", "15000", connection_.c_str(), nullptr};
  server_ = PQconnectdbParams(keywords, values, 1);
  if (PQstatus(server_) != CONNECTION_OK) {
    error_ = std::string("Сервер журнала недоступен: ") + PQerrorMessage(server_);
    drop();
    return false;
  }
  const Result version(PQexec(server_, "SELECT version FROM ulix.schema_version"));
  if (!version.succeeded() || version.rows() != 1 || version.text(0, 0) != "1") {
    error_ = "На сервере нет журнала этой версии (см. journal-server.sql): " + std::string(PQerrorMessage(server_));
    drop();
    return false;
  }
  return true;
}

ServerJournal::Sent ServerJournal::write(const Attempt& attempt) {
  if (!run("BEGIN")) return Sent::Later;
  const Result ended(Parameters().add(attempt.id).run(server_, "SELECT ended_at IS NOT NULL FROM ulix.attempts WHERE id = $1::uuid"));
  if (!ended.succeeded()) return failure(ended.state());
  // An attempt the server has seen end stays as it was: sending it again is no change.
  if (ended.rows() == 1 && ended.text(0, 0) == "t") return run("COMMIT") ? Sent::Done : Sent::Later;
  const Result head(Parameters()
                        .add(attempt.id).add(attempt.course).add(attempt.part).add(attempt.learner.id).add(attempt.learner.name)
                        .add(attempt.learner.group).add(attempt.startedAt).add(attempt.completion).add(attempt.success)
                        .add(attempt.lessonStatus).add(attempt.scoreRaw).add(attempt.scoreMin).add(attempt.scoreMax)
                        .add(attempt.scoreScaled).add(std::optional<double>(attempt.totalSeconds()))
                        .run(server_, addAttempt));
  if (!head.succeeded()) return failure(head.state());
  for (std::size_t position = 0; position < attempt.interactions.size(); ++position) {
    const Interaction& given = attempt.interactions[position];
    const Result answer(Parameters()
                            .add(attempt.id).add(std::to_string(position)).add(given.id).add(given.type).add(given.description)
                            .add(given.learnerResponse).add(textLines::joined(given.correctResponses)).add(given.result).add(given.latency)
                            .add(given.weighting).add(given.timestamp).add(given.recordedAt)
                            .run(server_, addAnswer));
    if (!answer.succeeded()) return failure(answer.state());
  }
  if (attempt.endedAt) {
    const Result end(Parameters().add(attempt.id).add(attempt.endedAt).run(server_, "UPDATE ulix.attempts SET ended_at = $2::timestamptz WHERE id = $1::uuid"));
    if (!end.succeeded()) return failure(end.state());
  }
  if (!run("COMMIT")) return Sent::Later;
  error_.clear();
  return Sent::Done;
}

std::optional<std::vector<Attempt>> ServerJournal::attempts() {
  if (!connect()) return std::nullopt;
  const Result heads(PQexec(server_, R"(
      SELECT id, course, part, learner_id, learner_name, learner_group, to_char(started_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"'),
             to_char(ended_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"'), completion, success, lesson_status,
             score_raw, score_min, score_max, score_scaled, session_seconds
      FROM ulix.attempts ORDER BY started_at DESC, id)"));
  const Result answers(PQexec(server_, R"(
      SELECT attempt_id, interaction_id, kind, description, response, correct_responses, result, latency, weighting, page_time,
             to_char(answered_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"')
      FROM ulix.answers ORDER BY attempt_id, position)"));
  if (!heads.succeeded() || !answers.succeeded()) {
    error_ = std::string("Журнал на сервере не прочитан: ") + PQerrorMessage(server_);
    return std::nullopt;
  }
  std::vector<Attempt> found;
  std::map<std::string, std::size_t> byId;
  for (int row = 0; row < heads.rows(); ++row) {
    Attempt attempt;
    attempt.id = heads.text(row, 0);
    attempt.course = heads.text(row, 1);
    attempt.part = heads.text(row, 2);
    attempt.learner = {heads.text(row, 3), heads.text(row, 4), heads.text(row, 5)};
    attempt.startedAt = heads.text(row, 6);
    attempt.endedAt = heads.optionalText(row, 7);
    attempt.completion = heads.text(row, 8);
    attempt.success = heads.text(row, 9);
    attempt.lessonStatus = heads.text(row, 10);
    attempt.scoreRaw = heads.optionalNumber(row, 11);
    attempt.scoreMin = heads.optionalNumber(row, 12);
    attempt.scoreMax = heads.optionalNumber(row, 13);
    attempt.scoreScaled = heads.optionalNumber(row, 14);
    attempt.earlierSessionsSeconds = heads.optionalNumber(row, 15).value_or(0);
    byId[attempt.id] = found.size();
    found.push_back(std::move(attempt));
  }
  for (int row = 0; row < answers.rows(); ++row) {
    const auto owner = byId.find(answers.text(row, 0));
    if (owner == byId.end()) continue;
    Interaction given{answers.text(row, 1), answers.optionalText(row, 2), answers.optionalText(row, 3), answers.optionalText(row, 4),
                      answers.optionalText(row, 6), answers.optionalText(row, 7), answers.optionalText(row, 9),
                      answers.optionalText(row, 8), textLines::split(answers.text(row, 5)), answers.text(row, 10)};
    found[owner->second].interactions.push_back(std::move(given));
  }
  return found;
}

ServerJournal::Sent ServerJournal::failure(const std::string& state) {
  error_ = std::string("Журнал на сервере не записан: ") + PQerrorMessage(server_);
  return isLasting(state) ? Sent::Refused : Sent::Later;
}

bool ServerJournal::run(const char* statement) {
  if (!server_) return false;
  const Result result(PQexec(server_, statement));
  if (!result.succeeded()) error_ = PQerrorMessage(server_);
  return result.succeeded();
}

void ServerJournal::drop() {
  if (server_) PQfinish(server_);
  server_ = nullptr;
}

}  // namespace journal
