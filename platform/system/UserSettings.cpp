#include "platform/system/UserSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace platform {

UserSettings::UserSettings(std::string path) : path_(std::move(path)) {
  std::ifstream in(path_);
  std::string line;
  while (std::getline(in, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    values_[line.substr(0, equals)] = line.substr(equals + 1);
  }
}

std::string UserSettings::defaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/ulix/settings";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/ulix/settings";
  return {};
}

std::optional<std::string> UserSettings::value(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

// Written to a neighbouring file and renamed over the old one, so that a run ended while
// writing never leaves half a file.
bool UserSettings::setValue(const std::string& key, const std::string& value) {
  values_[key] = value;
  if (path_.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
  // Named by the process, so that two running shells never write into one file.
  const std::string temporary = path_ + ".new." + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const auto& [k, v] : values_) out << k << '=' << v << '\n';
    if (!out.flush()) {
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, path_, error);
  if (!error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace platform
