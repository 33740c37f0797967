#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/UserSettings.h"

namespace {

std::filesystem::path freshFolder() {
  char pattern[] = "/tmp/ulix-settings-XXXXXX";
  return mkdtemp(pattern);
}

}  // namespace

TEST(UserSettings, AValueSetIsReadInTheNextRunFromAFolderItMade) {
  const auto folder = freshFolder();
  const std::string path = (folder / "ulix" / "settings").string();
  EXPECT_TRUE(platform::UserSettings(path).setValue("zoom", "125"));
  EXPECT_EQ(platform::UserSettings(path).value("zoom"), "125");
  std::filesystem::remove_all(folder);
}

TEST(UserSettings, AMissingOrDamagedFileGivesNoValue) {
  const auto folder = freshFolder();
  EXPECT_EQ(platform::UserSettings((folder / "none").string()).value("zoom"), std::nullopt);
  std::ofstream(folder / "damaged") << "zoom\n=125\n\x01\x02";
  EXPECT_EQ(platform::UserSettings((folder / "damaged").string()).value("zoom"), std::nullopt);
  std::filesystem::remove_all(folder);
}

TEST(UserSettings, AFileThatCannotBeWrittenKeepsTheValueForThisRun) {
  platform::UserSettings settings("/proc/ulix-no-such-place/settings");
  EXPECT_FALSE(settings.setValue("zoom", "150"));
  EXPECT_EQ(settings.value("zoom"), "150");
}

// A folder where the file should be cannot be replaced: the write fails and leaves nothing.
TEST(UserSettings, AFailedWriteLeavesNoFileBehind) {
  const auto folder = freshFolder();
  std::filesystem::create_directories(folder / "settings");
  std::ofstream(folder / "settings" / "inside") << "x";
  EXPECT_FALSE(platform::UserSettings((folder / "settings").string()).setValue("zoom", "150"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"settings"});
  std::filesystem::remove_all(folder);
}

TEST(UserSettings, TheConfigurationFolderComesFromTheEnvironment) {
  setenv("XDG_CONFIG_HOME", "/tmp/config-here", 1);
  EXPECT_EQ(platform::UserSettings::defaultPath(), "/tmp/config-here/ulix/settings");
  setenv("XDG_CONFIG_HOME", "relative", 1);
  setenv("HOME", "/home/student", 1);
  EXPECT_EQ(platform::UserSettings::defaultPath(), "/home/student/.config/ulix/settings");
}
