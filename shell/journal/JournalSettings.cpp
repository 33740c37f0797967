#include "shell/journal/JournalSettings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace journal {

namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> names(const std::string& list) {
  std::vector<std::string> found;
  std::string name;
  for (const char c : list + ",") {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!name.empty()) found.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  return found;
}

}  // namespace

bool JournalSettings::isShared(const std::string& login) const {
  return std::find(sharedAccounts.begin(), sharedAccounts.end(), login) != sharedAccounts.end();
}

JournalSettings JournalSettings::read(const std::string& file) {
  JournalSettings settings;
  std::ifstream input(file);
  std::string line;
  while (std::getline(input, line)) {
    line = line.substr(0, line.find('#'));
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = trimmed(line.substr(0, equals));
    const std::string value = trimmed(line.substr(equals + 1));
    if (name == "server") settings.server = value;
    if (name == "shared-accounts") settings.sharedAccounts = names(value);
  }
  return settings;
}

std::string JournalSettings::machineFile() {
  const char* chosen = std::getenv("ULIX_JOURNAL_SETTINGS");
  return chosen && *chosen ? chosen : "/etc/ulix/journal.conf";
}

}  // namespace journal
