#include <gtest/gtest.h>

#include <QCoreApplication>

// No thread is started before the tests: the survey process forks, as in the shell, while
// its program has none.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
