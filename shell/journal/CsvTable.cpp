#include "shell/journal/CsvTable.h"

#include <cstdio>

namespace journal {

namespace {

bool isNumber(const std::string& cell) {
  if (cell.empty()) return false;
  bool comma = false;
  for (std::size_t index = 0; index < cell.size(); ++index) {
    const char c = cell[index];
    if (c == '-' && index == 0 && cell.size() > 1) continue;
    if (c == ',' && !comma && index > 0) {
      comma = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string field(const std::string& cell) {
  if (isNumber(cell)) return cell;
  std::string quoted = "\"";
  if (!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@')) quoted += '\'';
  for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string CsvTable::text() const {
  std::string text = "\xEF\xBB\xBF";
  for (const auto& row : rows_) {
    for (std::size_t index = 0; index < row.size(); ++index) {
      if (index) text += ';';
      text += field(row[index]);
    }
    text += "\r\n";
  }
  return text;
}

std::string CsvTable::number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result(text);
  if (result.find('.') != std::string::npos) {
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
  }
  for (char& c : result) c = c == '.' ? ',' : c;
  return result == "-0" ? "0" : result;
}

}  // namespace journal
