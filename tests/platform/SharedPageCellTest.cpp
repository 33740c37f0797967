#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/system/SharedPageCell.h"

using platform::SharedPageCell;

namespace {

// Every test works on a cell of its own name.
class Cell : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string suffix = std::string("test-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               "-" + std::to_string(getpid());
    setenv("ULIX_PAGE_CELL", suffix.c_str(), 1);
    shm_unlink(SharedPageCell::objectName().c_str());
  }
  void TearDown() override {
    shm_unlink(SharedPageCell::objectName().c_str());
    unsetenv("ULIX_PAGE_CELL");
  }
  bool objectExists() {
    const int fd = shm_open(SharedPageCell::objectName().c_str(), O_RDONLY, 0);
    if (fd >= 0) close(fd);
    return fd >= 0;
  }
};

}  // namespace

TEST_F(Cell, NewCellHoldsZeroAndIsPrivate) {
  auto cell = SharedPageCell::create();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->read(), 0);
  struct stat status {};
  const std::string path = "/dev/shm" + SharedPageCell::objectName();
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(status.st_size, 4);
}

TEST_F(Cell, LittleEndianNumberAtOffsetZero) {
  auto cell = SharedPageCell::create();
  ASSERT_TRUE(cell);
  cell->write(-12);
  const int fd = shm_open(SharedPageCell::objectName().c_str(), O_RDONLY, 0);
  unsigned char bytes[4] = {};
  ASSERT_EQ(pread(fd, bytes, 4, 0), 4);
  close(fd);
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
    EXPECT_TRUE(objectExists()) << "still held by the second";
  }
  EXPECT_FALSE(objectExists());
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
  ASSERT_TRUE(objectExists());
  EXPECT_FALSE(SharedPageCell::open()) << "a viewer finds no cell";
  auto shell = SharedPageCell::create();
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->read(), 0) << "a new shell starts at zero";
}

TEST_F(Cell, SomebodyElsesObjectIsRefused) {
  // An object that others may read or write is not ours, even with our user id.
  const int fd = shm_open(SharedPageCell::objectName().c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  fchmod(fd, 0644);
  ASSERT_EQ(ftruncate(fd, 4), 0);
  close(fd);
  EXPECT_FALSE(SharedPageCell::create());
  EXPECT_FALSE(SharedPageCell::open());
}
