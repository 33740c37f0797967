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
        [present] { return present; });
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
  EXPECT_EQ(searches, 2 + 2) << "two searches, one more after each OK, each reading the mounts";
  EXPECT_EQ(l.state(), ContentLocation::noFileState);
  EXPECT_EQ(l.contentRoot(), "");
}

TEST_F(Location, DiscInsertedWhileThePromptIsShown) {
  std::vector<Mount> mounts{};
  std::vector<std::string> present{"/dev/sr0"};
  // The prompt appears; the user inserts the disc into the empty drive and presses OK.
  const std::string point = disc("late", "ulix/animation");
  auto l = ContentLocation(
      [&] {
        mounts = {{point, "iso9660", "/dev/sr0"}};
        return true;
      },
      [&] { return mounts; }, [&] { return present; });
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(l.contentRoot(), point + "/ulix/");
  EXPECT_EQ(l.state(), ContentLocation::normalState);
}

TEST_F(Location, ImageMountedWhileThePromptIsShownTakesItsLetterThen) {
  std::vector<Mount> mounts{};
  std::vector<std::string> present{"/dev/sr1"};  // an empty drive: D: at start
  const std::string point = disc("image", "ulix/animation");
  int asked = 0;
  auto l = ContentLocation(
      [&] {
        ++asked;
        mounts = {{point, "fuse.fuseiso", "fuseiso"}};  // mounted by the user, without root
        return asked < 3;
      },
      [&] { return mounts; }, [&] { return present; });
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(l.contentRoot(), point + "/ulix/");
  EXPECT_EQ(l.state(), ContentLocation::normalState);
  EXPECT_EQ(l.opticalDriveList()[0], 3) << "the image, by its source before /dev/sr1, is D: now";
  EXPECT_EQ(l.opticalDriveList()[1], 4) << "the empty drive moved to E:";
  EXPECT_EQ(l.opticalDriveList()[2], 0);
}

TEST_F(Location, DrivesGoneSinceTheLastSearchLeaveNoStaleSlots) {
  std::vector<Mount> mounts{{disc("d"), "iso9660", "/dev/sr0"}, {disc("e"), "iso9660", "/dev/sr1"}};
  okAnswers = 1;
  auto l = ContentLocation(
      [&] {
        mounts.pop_back();  // the second disc is ejected while the prompt is shown
        ++prompts;
        return prompts <= okAnswers;
      },
      [&] { return mounts; }, [] { return std::vector<std::string>{}; });
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(l.opticalDriveList()[0], 3);
  EXPECT_EQ(l.opticalDriveList()[1], 0);
  EXPECT_EQ(l.driveTypes()[4], 1) << "E: is no drive any more";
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
    const char* fallback;  // only when no variant is recorded
  } const cases[] = {
      {"full", "/opt/ulix/viewer", "/opt/ulix/", ""}, {"full", "/t/vw", "/t/", ""},
      {"full", "viewer", "", ""},                     {"Min", "/opt/ulix/viewer", "", ""},
      {"FULL", "/opt/ulix/viewer", "", ""},           {"other", "/opt/ulix/viewer", "", ""},
      {"", "/opt/ulix/viewer", "", "/opt/ulix/"},
  };
  for (const Case& c : cases) {
    auto l = location(&mounts);
    l.locate(c.variant, c.programPath);
    EXPECT_EQ(l.contentRoot(), c.root) << c.variant << " " << c.programPath;
    EXPECT_EQ(l.fallbackRoot(), c.fallback) << c.variant << " " << c.programPath;
    EXPECT_EQ(prompts, 0);
  }
  EXPECT_EQ(searches, 0) << "no drive is searched";
}

TEST(MountInfo, DiscMountsAmongOthers) {
  struct Case {
    const char* fileSystem;
    const char* source;
    bool optical;
  } const cases[] = {
      {"iso9660", "/dev/sr0", true},
      {"udf", "/dev/loop3", true},
      {"iso9660", "/dev/loop0", true},  // a loop mount by udisks
      {"fuse.fuseiso", "fuseiso", true},
      {"fuse.fuseiso", "/home/user/course.iso", true},
      {"fuse.fuseiso9660", "fuseiso9660", true},
      {"fuse.archivemount", "/home/user/Course.ISO", true},
      {"fuse", "/home/user/course.iso", true},
      {"fuse.archivemount", "/home/user/photos.tar", false},
      {"fuse.archivemount", "archivemount", false},
      {"fuse.sshfs", "user@host:/srv", false},
      {"fuse.gvfsd-fuse", "gvfsd-fuse", false},
      {"ext4", "/home/user/course.iso", false},
      {"squashfs", "/dev/loop1", false},
      {"ext4", "/dev/vda1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(viewer::isOpticalMount({"/mnt/x", c.fileSystem, c.source}), c.optical) << c.fileSystem << " " << c.source;
}

// A disc image mounted through FUSE counts by what it holds, whatever its mounter calls its
// source; the network's and the desktop's own FUSE mounts are not looked into.
TEST_F(Location, FuseMountsHoldingTheCourseAreDiscs) {
  const std::string course = disc("archive", "ULIX/Animation");
  const std::string other = disc("photos", "holiday");
  struct Case {
    const char* fileSystem;
    std::string mountPoint;
    bool disc;
  } const cases[] = {
      {"fuse.archivemount", course, true},  {"fuse", course, true},           {"fuse.squashfuse", course, true},
      {"fuse.archivemount", other, false}, {"fuse.sshfs", course, false},     {"fuse.gvfsd-fuse", course, false},
      {"ext4", course, false},             {"iso9660", other, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viewer::isDiscMount({c.mountPoint, c.fileSystem, "archivemount"}), c.disc) << c.fileSystem << " " << c.mountPoint;
  }
  auto l = ContentLocation([] { return false; },
                           [&] { return std::vector<Mount>{{other, "fuse.archivemount", "archivemount"},
                                                           {course, "fuse.archivemount", "archivemount"}}; },
                           [] { return std::vector<std::string>{}; });
  l.locate("min", "/opt/ulix/viewer");
  EXPECT_EQ(l.contentRoot(), course + "/ULIX/");
  EXPECT_EQ(l.state(), ContentLocation::normalState);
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
  for (const char* outside : {"../../secret.avi", "/etc/passwd", "sub/../../x.avi", "..", "../..\\x.avi", ""})
    EXPECT_THROW(viewer::clipFromArgument(prefix, outside), std::exception) << outside;
  EXPECT_NO_THROW(viewer::clipFromArgument(prefix, "..clip.avi"));
  fs::remove_all(root);
}

// A lesson's link names a clip relative to the animation folder, or from the content root.
TEST(ClipChoice, ClipPathsBelowTheRoot) {
  const fs::path root = fs::temp_directory_path() / ("clip-paths-" + std::to_string(getpid()));
  fs::create_directories(root / "animation" / "sub");
  fs::create_directories(root / "Video");
  std::ofstream(root / "Video" / "X.AVI") << "x";
  std::ofstream(root / "animation" / "sub" / "y.avi") << "y";
  const std::string prefix = root.string() + "/";
  struct Case {
    const char* argument;
    const char* clipBelowRoot;
  } const cases[] = {
      {"../video/x.avi", "Video/X.AVI"},
      {"..\\video\\x.avi", "Video/X.AVI"},
      {"video/x.avi", "Video/X.AVI"},
      {"./sub/y.avi", "animation/sub/y.avi"},
      {"sub/y.avi", "animation/sub/y.avi"},
      {"../animation/sub/../sub/y.avi", "animation/sub/y.avi"},
      {"video/missing.avi", "video/missing.avi"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(viewer::clipFromArgument(prefix, c.argument), prefix + c.clipBelowRoot) << c.argument;
  fs::remove_all(root);
}

TEST_F(Location, ClipMissingHereIsTakenFromTheFallbackFolder) {
  fs::create_directories(start / "animation");
  std::ofstream(start / "animation" / "here.avi") << "x";
  const std::string program = disc("program", "Animation");
  std::ofstream(fs::path(program) / "Animation" / "SP1.AVI") << "x";
  std::ofstream(fs::path(program) / "Animation" / "here.avi") << "x";
  const std::string beside = program + "/";
  struct Case {
    const char* clip;
    std::string fallbackRoot;
    std::string result;
  } const cases[] = {
      {"animation/here.avi", beside, "animation/here.avi"},       // the current directory first
      {"animation/sp1.avi", beside, beside + "Animation/SP1.AVI"},  // then beside the program
      {"animation/none.avi", beside, "animation/none.avi"},       // missing everywhere: as named
      {"animation/sp1.avi", "", "animation/sp1.avi"},             // no fallback
      {"", beside, ""},                                           // no clip: the viewer is ending
  };
  for (const Case& c : cases) EXPECT_EQ(viewer::clipOrFallback(c.clip, c.fallbackRoot), c.result) << c.clip;
  const std::string absolute = (start / "animation" / "sp1.avi").string();
  EXPECT_EQ(viewer::clipOrFallback(absolute, beside), absolute) << "a clip of a found root stays";
}
