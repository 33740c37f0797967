#pragma once

#include <string>
#include <vector>

namespace journal {

// A table as a CSV file that LibreOffice Calc opens right in a Russian locale: UTF-8 with
// its byte-order mark (so that Calc takes the encoding without asking), fields apart by
// semicolons, numbers with a decimal comma, every text field quoted. A cell whose text
// begins as a formula would is given an apostrophe first, so that Calc shows it and does
// not compute it.
class CsvTable {
 public:
  void addRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  std::string text() const;

  // A number as a cell: a decimal comma, at most `decimals` places.
  static std::string number(double value, int decimals = 1);

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace journal
