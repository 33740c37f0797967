#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/system/ProgramLauncher.h"
#include "platform/system/ProgramPath.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder with a stand-in program that records its argument and folder.
class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("launcher-" + std::to_string(getpid()));
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "here");
    savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    savedDirectory = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(savedDirectory);
    setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(folder);
  }
  void writeStandIn(const fs::path& path) {
    std::ofstream(path) << "#!/bin/sh\necho \"$1 $(pwd)\" > \"" << (folder / "record").string() << "\"\n";
    fs::permissions(path, fs::perms::owner_all);
  }
  std::string waitForRecord() {
    for (int i = 0; i < 200 && !fs::exists(folder / "record"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(folder / "record");
    std::string line;
    std::getline(in, line);
    return line;
  }

  fs::path folder;
  std::string savedPath;
  fs::path savedDirectory;
};

int zombieChildren() {
  int zombies = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state, parent;
    if (!(stat >> pid >> name >> state >> parent)) continue;
    if (state == "Z" && parent == std::to_string(getpid())) ++zombies;
  }
  return zombies;
}

}  // namespace

TEST_F(Launcher, FindsOnPathAndPassesItsArgumentAndDirectory) {
  writeStandIn(folder / "bin" / "ulix-test-viewer");
  setenv("PATH", (folder / "bin").c_str(), 1);
  fs::current_path(folder / "here");
  ASSERT_TRUE(platform::startProgram("ulix-test-viewer", "sp1.avi"));
  EXPECT_EQ(waitForRecord(), "sp1.avi " + (folder / "here").string());
  EXPECT_EQ(zombieChildren(), 0);
}

TEST_F(Launcher, NeverRunsAProgramPlantedInTheCurrentDirectory) {
  writeStandIn(folder / "here" / "ulix-test-viewer");
  fs::current_path(folder / "here");
  for (const char* path : {"", ".", ":", "here",
                           "/nonexistent::."}) {
    setenv("PATH", path, 1);
    EXPECT_EQ(platform::findProgram("ulix-test-viewer"), "") << "PATH='" << path << "'";
    EXPECT_FALSE(platform::startProgram("ulix-test-viewer", "x"));
  }
  EXPECT_FALSE(fs::exists(folder / "record"));
}

TEST_F(Launcher, MissingProgramStartsNothing) {
  setenv("PATH", (folder / "bin").c_str(), 1);
  EXPECT_FALSE(platform::startProgram("ulix-no-such-program", "s_"));
  EXPECT_EQ(platform::findProgram("../bin/sh"), "") << "a name with a folder is no bare name";
}

TEST(ProgramPath, FolderThroughTheLastSeparator) {
  EXPECT_EQ(platform::folderOf("/opt/ulix/ulix"), "/opt/ulix/");
  EXPECT_EQ(platform::folderOf("/t/tutorial"), "/t/");
  EXPECT_EQ(platform::folderOf("/ulix"), "/");
  EXPECT_EQ(platform::folderOf("ulix"), "");
  const std::string deep = "/" + std::string(300, 'a') + "/ulix";
  EXPECT_EQ(platform::folderOf(deep), "/" + std::string(300, 'a') + "/") << "no length limit";
  EXPECT_EQ(platform::folderOf(platform::programPath()) + "platform_tests", platform::programPath());
}
