#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>

#include "shell/ContentFile.h"
#include "shell/Credits.h"

namespace fs = std::filesystem;

namespace {

// An 8-bit bitmap of one grey level, width x height.
std::string bitmap(int width, int height) {
  const std::uint32_t row = (static_cast<std::uint32_t>(width) + 3) / 4 * 4;
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  std::string bytes(offset + row * static_cast<std::uint32_t>(height), '\0');
  const auto put = [&bytes](std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, static_cast<std::uint32_t>(bytes.size()), 4);
  put(10, offset, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(width), 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 8, 2);
  for (int i = 0; i < 256; ++i) put(54 + static_cast<std::size_t>(i) * 4, 0x00808080, 4);
  return bytes;
}

// A course folder of the test's own, with the credits and photographs each case plants.
class Course : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("credits-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "course");
    outside = root / "outside";
    fs::create_directories(outside);
    course = (root / "course").string() + "/";
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  fs::path root;
  fs::path outside;
  std::string course;
};

}  // namespace

TEST_F(Course, CreditsOnlyFromARegularFileOfTheCourse) {
  const std::string text = "first-author: Иванов Иван\n";
  write(outside / "credits.txt", text);
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
    bool read;
  } const cases[] = {
      {"a regular file", [&](const fs::path& p) { write(p, text); }, true},
      {"a link to a file of the course", [&](const fs::path& p) { write(p.parent_path() / "real.txt", text); fs::create_symlink("real.txt", p); }, true},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
      {"a link out of the course", [&](const fs::path& p) { fs::create_symlink(outside / "credits.txt", p); }, false},
      {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, false},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
      {"larger than the limit", [&](const fs::path& p) { write(p, text + std::string(shell::creditsLimit, '#')); }, false},
      {"missing", [](const fs::path&) {}, false},
  };
  for (const Case& c : cases) {
    const fs::path credits = fs::path(course) / "credits.txt";
    c.plant(credits);
    const shell::Credits read = shell::readCredits(course);
    EXPECT_EQ(read.count("first-author") == 1, c.read) << c.what;
    fs::remove_all(credits);
    fs::remove(fs::path(course) / "real.txt");
  }
}

TEST_F(Course, PhotographsOnlyFromTheCourseAndOfBoundedSize) {
  write(outside / "photo.bmp", bitmap(30, 40));
  fs::create_directories(fs::path(course) / "photos");
  write(fs::path(course) / "photos" / "a.bmp", bitmap(30, 40));
  write(fs::path(course) / "largest.bmp", bitmap(shell::photographSide, 1));
  write(fs::path(course) / "too-wide.bmp", bitmap(shell::photographSide + 1, 1));
  write(fs::path(course) / "too-high.bmp", bitmap(1, shell::photographSide + 1));
  write(fs::path(course) / "huge.bmp", bitmap(4, 4) + std::string(shell::photographLimit, '\0'));
  write(fs::path(course) / "damaged.bmp", bitmap(30, 40).substr(0, 100));
  mkfifo((fs::path(course) / "fifo.bmp").c_str(), 0600);
  fs::create_symlink("/dev/zero", fs::path(course) / "zero.bmp");
  struct Case {
    std::string name;
    int width;  // 0: no photograph
  } const cases[] = {
      {"photos/a.bmp", 30},
      {"largest.bmp", shell::photographSide},
      {"photos/../photos/a.bmp", 30},
      {"../outside/photo.bmp", 0},
      {"../../../../../../dev/zero", 0},
      {"zero.bmp", 0},
      {"fifo.bmp", 0},
      {"photos", 0},
      {"too-wide.bmp", 0},
      {"too-high.bmp", 0},
      {"huge.bmp", 0},
      {"damaged.bmp", 0},
      {"missing.bmp", 0},
  };
  for (const Case& c : cases) {
    const auto photograph = shell::readPhotograph(course, c.name);
    EXPECT_EQ(photograph ? photograph->width() : 0, c.width) << c.name;
  }
}

TEST_F(Course, ContentRootReachedThroughALinkStillReads) {
  write(fs::path(course) / "credits.txt", "years: 2026\n");
  fs::create_directory_symlink(root / "course", root / "linked");
  EXPECT_EQ(shell::readCredits((root / "linked").string() + "/").at("years"), "2026");
}
