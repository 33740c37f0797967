#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform {

// The student's own settings, kept between runs in a small text file of `key=value` lines
// under $XDG_CONFIG_HOME/ulix/ (~/.config/ulix/ when that is not set). A file that cannot be
// read gives no settings; one that cannot be written keeps the values for this run only.
class UserSettings {
 public:
  explicit UserSettings(std::string path);
  // ulix/settings in the user's configuration folder; empty when there is none.
  static std::string defaultPath();

  std::optional<std::string> value(const std::string& key) const;
  // Sets the value and writes the file again, creating its folder when it is missing.
  // False when the file could not be written.
  bool setValue(const std::string& key, const std::string& value);

 private:
  std::string path_;
  std::map<std::string, std::string> values_;
};

}  // namespace platform
