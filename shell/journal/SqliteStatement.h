#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

namespace journal {

// One prepared statement, finalized with its owner; its parameters are bound by position
// from 1, as SQLite counts them.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* database, const char* text) { sqlite3_prepare_v2(database, text, -1, &statement_, nullptr); }
  ~SqliteStatement() { sqlite3_finalize(statement_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool isReady() const { return statement_ != nullptr; }

  void bind(int index, const std::string& text) { sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT); }
  void bind(int index, const std::optional<std::string>& text) {
    if (text) bind(index, *text);
    else sqlite3_bind_null(statement_, index);
  }
  void bind(int index, const std::optional<double>& number) {
    if (number) sqlite3_bind_double(statement_, index, *number);
    else sqlite3_bind_null(statement_, index);
  }
  void bind(int index, double number) { sqlite3_bind_double(statement_, index, number); }
  void bind(int index, long long number) { sqlite3_bind_int64(statement_, index, number); }

  // SQLITE_ROW while there are rows, SQLITE_DONE at the end, an error code else.
  int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }
  void reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

  std::string text(int column) const {
    const unsigned char* value = sqlite3_column_text(statement_, column);
    return value ? std::string(reinterpret_cast<const char*>(value), std::size_t(sqlite3_column_bytes(statement_, column))) : std::string();
  }
  std::optional<std::string> optionalText(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return text(column);
  }
  std::optional<double> optionalNumber(int column) const {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_double(statement_, column);
  }
  long long integer(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace journal
