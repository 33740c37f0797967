#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skin {

// A window layout as plain records, before any object is built. The text format:
//
//   # comment
//   window MainWindow              a record: kind and name (skin/README.md lists the keys)
//     place 393 41                 a property: key and values, indented under its record
//     caption "Вельмора."          quoted values may hold spaces; \" and \\ escape
//
struct LayoutProperty {
  std::string key;
  std::vector<std::string> values;
  int line = 0;
};

struct LayoutRecord {
  std::string kind;
  std::string name;
  std::string className;
  int line = 0;
  std::vector<LayoutProperty> properties;
};

struct LayoutDocument {
  std::string fileName;
  std::vector<LayoutRecord> records;
};

// Throws skin::Error naming the file and line of a malformed line.
LayoutDocument parseLayout(std::string_view fileName, std::string_view text);

}  // namespace skin
