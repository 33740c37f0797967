#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/system/SharedPageCell.h"

namespace fs = std::filesystem;
using platform::SharedPageCell;

namespace {

// Every test works on a cell of its own name, in a runtime folder of its own.
class Cell : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    suffix = "t" + std::to_string(getpid()) + "-" + std::to_string(std::hash<std::string>{}(name) % 100000);
    setenv("ULIX_PAGE_CELL", suffix.c_str(), 1);
    runtime = fs::temp_directory_path() / ("cell-runtime-" + suffix);
    fs::remove_all(runtime);
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    cache = fs::temp_directory_path() / ("cell-cache-" + suffix);
    fs::remove_all(cache);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  }
  void TearDown() override {
    fs::remove_all(runtime);
    fs::remove_all(cache);
    unsetenv("ULIX_PAGE_CELL");
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("XDG_CACHE_HOME");
  }
  // Where the cell lives without a fit runtime folder: a folder of the user's own in the cache.
  std::string oldPlace() const { return (cache / "ulix" / ("ulix-sm-" + std::to_string(geteuid()) + "-" + suffix)).string(); }
  std::string inRuntime() const { return (runtime / ("ulix-sm-" + std::to_string(geteuid()) + "-" + suffix)).string(); }

  std::string suffix;
  fs::path runtime;
  fs::path cache;
};

// What a call writes on stderr.
std::string standardErrorOf(const std::function<void()>& call) {
  const fs::path file = fs::temp_directory_path() / ("cell-stderr-" + std::to_string(getpid()));
  std::fflush(stderr);
  const int saved = dup(2);
  const int capture = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(capture, 2);
  call();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(capture);
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  fs::remove(file);
  return text;
}

int readFirstBytes(const std::string& path, unsigned char (&bytes)[4]) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  const int count = fd < 0 ? -1 : static_cast<int>(pread(fd, bytes, 4, 0));
  if (fd >= 0) close(fd);
  return count;
}

}  // namespace

TEST_F(Cell, NewCellHoldsZeroAndIsPrivateInTheRuntimeFolder) {
  auto cell = SharedPageCell::create();
  ASSERT_TRUE(cell);
  EXPECT_EQ(SharedPageCell::path(), inRuntime());
  EXPECT_EQ(cell->read(), 0);
  struct stat status {};
  ASSERT_EQ(stat(inRuntime().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(status.st_size, 4);
  EXPECT_FALSE(fs::exists(oldPlace()));
}

TEST_F(Cell, RuntimeFolderOnlyWhenItIsTheUsersOwnAndClosed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> prepare;
    bool inRuntime;
  } const cases[] = {
      {"a 0700 folder of the user's own", [](const fs::path&) {}, true},
      {"open to others", [](const fs::path& p) { fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec); }, false},
      {"missing", [](const fs::path& p) { fs::remove_all(p); }, false},
      {"a file", [](const fs::path& p) { fs::remove_all(p); std::ofstream(p) << "x"; }, false},
      {"unset", [](const fs::path&) { unsetenv("XDG_RUNTIME_DIR"); }, false},
      {"a relative path", [](const fs::path&) { setenv("XDG_RUNTIME_DIR", "relative", 1); }, false},
  };
  for (const Case& c : cases) {
    SetUp();
    c.prepare(runtime);
    EXPECT_EQ(SharedPageCell::path(), c.inRuntime ? inRuntime() : oldPlace()) << c.what;
    auto cell = SharedPageCell::create();
    ASSERT_TRUE(cell) << c.what;
    cell->write(5);
    EXPECT_EQ(SharedPageCell::open()->read(), 5) << c.what;
    cell.reset();
    fs::remove(runtime);
  }
}

// Without a fit runtime folder, the cell's folder is one only the student may create names in:
// made 0700 in the cache folder, and refused when it is another's or open to others.
TEST_F(Cell, WithoutARuntimeFolderTheCellLivesInAFolderOfTheStudentsOwn) {
  unsetenv("XDG_RUNTIME_DIR");
  {
    auto cell = SharedPageCell::create();
    ASSERT_TRUE(cell);
    struct stat status {};
    ASSERT_EQ(stat((cache / "ulix").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(SharedPageCell::path(), oldPlace());
  }
  fs::permissions(cache / "ulix", fs::perms::owner_all | fs::perms::others_all, fs::perm_options::replace);
  EXPECT_EQ(SharedPageCell::path(), "") << "open to others";
  EXPECT_FALSE(SharedPageCell::create());
  fs::remove_all(cache / "ulix");
  fs::create_symlink("/tmp", cache / "ulix");
  EXPECT_EQ(SharedPageCell::path(), "") << "a link";
  fs::remove(cache / "ulix");
  unsetenv("XDG_CACHE_HOME");
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", cache.c_str(), 1);
  EXPECT_EQ(SharedPageCell::path().rfind((cache / ".cache" / "ulix").string(), 0), 0u) << "~/.cache without XDG_CACHE_HOME";
  setenv("HOME", home.c_str(), 1);
}

TEST_F(Cell, LittleEndianNumberAtOffsetZero) {
  auto cell = SharedPageCell::create();
  ASSERT_TRUE(cell);
  cell->write(-12);
  unsigned char bytes[4] = {};
  ASSERT_EQ(readFirstBytes(SharedPageCell::path(), bytes), 4);
  EXPECT_EQ(bytes[0], 0xF4);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2], 0xFF);
  EXPECT_EQ(bytes[3], 0xFF);
}

TEST_F(Cell, SecondShellSharesTheCellAndReaderSeesIt) {
  auto first = SharedPageCell::create();
  first->write(9);
  auto second = SharedPageCell::create();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->read(), 9) << "joining does not reset a cell that is held";
  second->write(3);
  auto reader = SharedPageCell::open();
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->read(), 3);
}

TEST_F(Cell, NoCellWithoutAShell) { EXPECT_FALSE(SharedPageCell::open()); }

TEST_F(Cell, LastHolderRemovesIt) {
  {
    auto first = SharedPageCell::create();
    auto second = SharedPageCell::create();
    first.reset();
    EXPECT_TRUE(fs::exists(inRuntime())) << "still held by the second";
  }
  EXPECT_FALSE(fs::exists(inRuntime()));
}

TEST_F(Cell, CellOfAKilledShellIsGone) {
  const pid_t child = fork();
  if (child == 0) {
    auto cell = SharedPageCell::create();
    cell->write(42);
    _exit(cell ? 0 : 1);  // ends without removing it, as a killed shell does
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(inRuntime()));
  EXPECT_FALSE(SharedPageCell::open()) << "a viewer finds no cell";
  auto shell = SharedPageCell::create();
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->read(), 0) << "a new shell starts at zero";
}

TEST_F(Cell, AnObjectThatIsNotTheUsersPrivateOneIsRefusedAndNamed) {
  const std::string target = (runtime / "elsewhere").string();
  struct Case {
    const char* what;
    std::function<void(const std::string&)> plant;
  } const cases[] = {
      {"open to others", [](const std::string& p) {
         std::ofstream(p) << std::string(4, '\x07');
         fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
       }},
      {"a link", [&target](const std::string& p) {
         std::ofstream(target) << std::string(4, '\x07');
         fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
         fs::create_symlink(target, p);
       }},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    c.plant(inRuntime());
    EXPECT_NE(standardErrorOf([] { EXPECT_FALSE(SharedPageCell::create()); }).find(inRuntime()), std::string::npos) << c.what;
    EXPECT_NE(standardErrorOf([] { EXPECT_FALSE(SharedPageCell::open()); }).find(inRuntime()), std::string::npos) << c.what;
    EXPECT_TRUE(fs::exists(fs::symlink_status(inRuntime()))) << c.what << ": left alone";
    fs::remove_all(inRuntime());
    fs::remove(target);
  }
}

namespace {

// The uid of a second local account, made for the test; needs root.
uid_t otherAccount() {
  const char* name = "ulix-rival-cell";
  for (int attempt = 0; attempt < 50 && !getpwnam(name); ++attempt) {
    if (attempt > 0) usleep(200 * 1000);
    if (std::system("useradd --system --no-create-home --shell /usr/sbin/nologin ulix-rival-cell") == 0) break;
  }
  const passwd* account = getpwnam(name);
  return account ? account->pw_uid : 65534;
}

// As the other account: plants what it likes at a path, as a file open to all or a link;
// false when it may not.
bool plantAs(uid_t account, const std::string& path, bool link) {
  const pid_t child = fork();
  if (child == 0) {
    umask(0);
    if (setgid(account) != 0 || setuid(account) != 0) _exit(2);
    if (link) _exit(symlink("/etc/passwd", path.c_str()) == 0 ? 0 : 3);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    _exit(fd >= 0 && ftruncate(fd, 4) == 0 ? 0 : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Another local account plants the cell's name first where it can: in the runtime folder it
// cannot, and without one the cell's folder is the student's own, where it cannot either.
TEST_F(Cell, AnotherAccountCannotLockTheStudentOut) {
  if (geteuid() != 0) GTEST_SKIP() << "a second account needs root";
  const uid_t rival = otherAccount();
  const std::string sharedPlace = "/dev/shm/ulix-sm-" + std::to_string(geteuid()) + "-" + suffix;
  for (const bool link : {false, true}) {
    ASSERT_TRUE(plantAs(rival, sharedPlace, link)) << "where the cell once lived without a runtime folder";
    EXPECT_FALSE(plantAs(rival, inRuntime(), link)) << "the runtime folder is the student's";
    auto cell = SharedPageCell::create();
    ASSERT_TRUE(cell) << (link ? "link" : "file");
    cell->write(9);
    EXPECT_EQ(SharedPageCell::open()->read(), 9);
    cell.reset();
    unsetenv("XDG_RUNTIME_DIR");
    cell = SharedPageCell::create();
    ASSERT_TRUE(cell) << "without a runtime folder too";
    EXPECT_EQ(SharedPageCell::path(), oldPlace());
    EXPECT_FALSE(plantAs(rival, oldPlace() + "-other", link)) << "the cache's folder is the student's";
    cell->write(4);
    EXPECT_EQ(SharedPageCell::open()->read(), 4);
    cell.reset();
    struct stat status {};
    ASSERT_EQ(lstat(sharedPlace.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, rival) << "the rival's object is left alone";
    fs::remove(sharedPlace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  // Other tests make accounts at the same time: while they hold the account files, again.
  int removed = -1;
  for (int attempt = 0; attempt < 50 && removed != 0; ++attempt) {
    if (attempt > 0) usleep(200 * 1000);
    removed = std::system("userdel ulix-rival-cell >/dev/null 2>&1");
  }
  EXPECT_EQ(removed, 0);
}

// A runtime folder with no room left: the cell is refused when it is made, so the shell shows
// its "MapFileError" and goes on, instead of ending with a bus error at the first page number.
TEST_F(Cell, AFullRuntimeFolderRefusesTheCell) {
  const pid_t child = fork();
  if (child == 0) {
    // A small folder of the child's own, filled to the last block; the machine's is not touched.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", runtime.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
      _exit(77);
    const int fill = ::open((runtime / "fill").c_str(), O_WRONLY | O_CREAT, 0600);
    const char block[4096] = {};
    while (::write(fill, block, sizeof block) > 0) {
    }
    close(fill);
    const bool refused = !SharedPageCell::create();
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "a folder of the test's own needs a mount namespace";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the cell was made in a full folder";
}
