#include "skin/LayoutParser.h"

#include "skin/Error.h"

namespace skin {

namespace {

[[noreturn]] void fail(std::string_view fileName, int line, const std::string& what) {
  throw Error(std::string(fileName) + ", строка " + std::to_string(line) + ": " + what);
}

// Splits a line into words; a quoted word keeps its spaces and loses its quotes.
std::vector<std::string> splitWords(std::string_view fileName, int lineNumber, std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) word += line[i++];
        else word += c;
      }
      if (!closed) fail(fileName, lineNumber, "кавычка не закрыта");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

LayoutDocument parseLayout(std::string_view fileName, std::string_view text) {
  LayoutDocument document{std::string(fileName), {}};
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    std::vector<std::string> words = splitWords(fileName, lineNumber, line);
    if (words.empty()) continue;
    if (!indented) {
      if (words.size() < 2 || words.size() > 3) fail(fileName, lineNumber, "ожидается вид и имя элемента");
      document.records.push_back({words[0], words[1], words.size() == 3 ? words[2] : "", lineNumber, {}});
      continue;
    }
    if (document.records.empty()) fail(fileName, lineNumber, "свойство вне элемента");
    LayoutProperty property{words[0], {words.begin() + 1, words.end()}, lineNumber};
    document.records.back().properties.push_back(std::move(property));
  }
  return document;
}

}  // namespace skin
