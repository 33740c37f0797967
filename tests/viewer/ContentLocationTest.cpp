#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "viewer/ClipChoice.h"
#include "viewer/ContentLocation.h"

namespace fs = std::filesystem;
using viewer::ContentLocation;
using viewer::Mount;

namespace {

// Temporary mount points with or without the course's clip folder, and a fake mount table.
class Location : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("location-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(base / "start");
    start = fs::canonical(base / "start");
    saved = fs::current_path();
    fs::current_path(start);
  }
  void TearDown() override {
    fs::current_path(saved);
    fs::remove_all(base);
  }
  // A disc mounted at base/name; with the course when `folder` names its clip folder.
  std::string disc(const std::string& name, const std::string& folder = "") {
    const fs::path point = base / name;
    fs::create_directories(point);
    if (!folder.empty()) fs::create_directories(point / folder);
    return fs::canonical(point).string();
  }
  ContentLocation location(std::vector<Mount>* table, std::vector<std::string> present = {}) {
    return ContentLocation(
        [this] {
          ++prompts;
          return prompts < okAnswers + 1;
        },
        [this, table] {
          ++searches;
          return *table;
        },
        std::move(present));
  }

  fs::path base, start, saved;
  int prompts = 0;
  int okAnswers = 0;
  int searches = 0;
};

}  // namespace

TEST_F(Location, OneDiscInTheFirstDrive) {
  std::vector<Mount> mounts{{"/", "ext4", "/dev/vda"}, {disc("cdrom", "ulix/animation"), "iso9660", "/dev/sr0"}};
  auto l = location(&mounts);
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(l.contentRoot(), (base / "cdrom" / "ulix").string() + "/");
  EXPECT_EQ(l.state(), ContentLocation::normalState);
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(fs::current_path(), fs::canonical(base / "cdrom/ulix/animation")) << "the clip folder stays current";
  EXPECT_EQ(l.driveTypes()[3], ContentLocation::opticalDriveType) << "D:";
  EXPECT_EQ(l.opticalDriveList()[0], 3);
  EXPECT_EQ(l.opticalDriveList()[1], 0);
}

TEST_F(Location, EmptyDriveThenTheDisc) {
  std::vector<Mount> mounts{{disc("e", "ulix/animation"), "udf", "/dev/sr1"}};
  auto l = location(&mounts, {"/dev/sr0", "/dev/sr1"});  // sr0 present, no disc in it
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(l.contentRoot(), (base / "e" / "ulix").string() + "/");
  EXPECT_EQ(l.opticalDriveList()[0], 3);
  EXPECT_EQ(l.opticalDriveList()[1], 4);
}

TEST_F(Location, OtherDiscWithoutTheFolderIsPassedOver) {
  std::vector<Mount> mounts{{disc("d", "music"), "iso9660", "/dev/sr0"}, {disc("f", "ulix/animation"), "iso9660", "/dev/sr2"}};
  auto l = location(&mounts);
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(l.contentRoot(), (base / "f" / "ulix").string() + "/");
}

TEST_F(Location, DiscFoldersInCapitalsAsDiscsHoldThem) {
  std::vector<Mount> mounts{{disc("image", "ULIX/ANIMATION"), "iso9660", "/dev/loop3"}};
  auto l = location(&mounts);
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(l.contentRoot(), (base / "image" / "ULIX").string() + "/");
}

TEST_F(Location, NoDriveTwoSearchesThenThePromptUntilCancel) {
  std::vector<Mount> mounts{{"/", "ext4", "/dev/vda"}};
  okAnswers = 2;
  auto l = location(&mounts);
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(prompts, 3) << "OK, OK, Cancel";
  EXPECT_EQ(searches, 1 + 2 + 2) << "the drive list once, two searches, one more after each OK";
  EXPECT_EQ(l.state(), ContentLocation::noFileState);
  EXPECT_EQ(l.contentRoot(), "");
}

TEST_F(Location, DiscInsertedWhileThePromptIsShown) {
  std::vector<Mount> mounts{};
  // The prompt appears; the user mounts the disc and presses OK.
  const std::string point = disc("late", "ulix/animation");
  auto l2 = ContentLocation(
      [&] {
        mounts = {{point, "iso9660", "/dev/sr0"}};
        return true;
      },
      [&] { return mounts; }, {"/dev/sr0"});
  l2.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(l2.contentRoot(), point + "/ulix/");
  EXPECT_EQ(l2.state(), ContentLocation::normalState);
}

TEST_F(Location, StartedInsideTheClipFolderTheDiscIsNotRecognised) {
  std::vector<Mount> mounts{{disc("d", "ulix/animation"), "iso9660", "/dev/sr0"}};
  fs::current_path(base / "d/ulix/animation");
  auto l = location(&mounts);
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(l.state(), ContentLocation::noFileState);
}

TEST_F(Location, OnlyTheFirstSeventeenDrivesAreSearched) {
  std::vector<Mount> mounts;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "m" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    mounts.push_back({disc(name, i == 17 ? "ulix/animation" : ""), "iso9660", "/dev/loop" + name});
  }
  auto l = location(&mounts);
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(l.state(), ContentLocation::noFileState) << "the disc in the 18th drive is not found";
  EXPECT_EQ(l.opticalDriveList()[16], 19) << "T: fills the last slot";
}

TEST_F(Location, FullTakesTheProgramsFolderAndOtherVariantsNothing) {
  std::vector<Mount> mounts{{disc("d", "ulix/animation"), "iso9660", "/dev/sr0"}};
  struct Case {
    const char* variant;
    const char* programPath;
    const char* root;
  } const cases[] = {
      {"full", "/opt/ulix/viewer", "/opt/ulix/"}, {"full", "/t/vw", "/t/"},   {"full", "viewer", ""},
      {"Min", "/opt/ulix/viewer", ""},            {"FULL", "/opt/ulix/viewer", ""}, {"", "/opt/ulix/viewer", ""},
  };
  for (const Case& c : cases) {
    auto l = location(&mounts);
    l.locate(c.variant, c.programPath);
    EXPECT_EQ(l.contentRoot(), c.root) << c.variant << " " << c.programPath;
    EXPECT_EQ(prompts, 0);
  }
  EXPECT_EQ(searches, 0) << "no drive is searched";
}

TEST(MountInfo, ParsesMountPointsAndSources) {
  const auto mounts = viewer::parseMountInfo(
      "22 1 8:1 / / rw - ext4 /dev/vda1 rw\n"
      "40 22 11:0 / /media/user/ULIX\\040DISC ro,nosuid shared:1 - iso9660 /dev/sr0 ro\n"
      "41 22 7:3 / /mnt/image ro - udf /dev/loop3 ro\n");
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[1].mountPoint, "/media/user/ULIX DISC");
  EXPECT_EQ(mounts[1].source, "/dev/sr0");
  EXPECT_TRUE(viewer::isOpticalMount(mounts[1]));
  EXPECT_TRUE(viewer::isOpticalMount(mounts[2]));
  EXPECT_FALSE(viewer::isOpticalMount(mounts[0]));
}

TEST(ClipChoice, PageNumberTextAsTheTableSays) {
  struct Case {
    std::int32_t number;
    const char* text;
  } const cases[] = {{0, "000"}, {7, "007"}, {42, "042"}, {123, "123"}, {1234, "123"}, {-5, "0-5"}, {-12, "-12"}, {-123, "-12"}};
  for (const Case& c : cases) EXPECT_EQ(viewer::pageNumberText(c.number), c.text) << c.number;
}

TEST(ClipChoice, ClipNames) {
  const fs::path root = fs::temp_directory_path() / ("clips-" + std::to_string(getpid()));
  fs::create_directories(root / "Animation");
  std::ofstream(root / "Animation" / "SP1.AVI") << "x";
  const std::string prefix = root.string() + "/";
  EXPECT_EQ(viewer::clipFromArgument(prefix, "sp1.avi"), prefix + "Animation/SP1.AVI") << "found without regard to case";
  EXPECT_EQ(viewer::clipFromArgument(prefix, "sp2.avi"), prefix + "animation/sp2.avi") << "missing: named as asked";
  EXPECT_EQ(viewer::clipOfPage("", 9), "animation/009a.avi") << "relative to the current directory";
  EXPECT_EQ(viewer::clipOfPage("/d/ulix/", -5), "/d/ulix/animation/0-5a.avi");
  for (const char* outside : {"../secret.avi", "/etc/passwd", "sub/../../x.avi", ".."})
    EXPECT_THROW(viewer::clipFromArgument(prefix, outside), std::exception) << outside;
  EXPECT_NO_THROW(viewer::clipFromArgument(prefix, "..clip.avi"));
  fs::remove_all(root);
}
