#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/html/CourseScheme.h"

namespace {

// A course folder reached through a link, as an installed layout may keep it, holding a page,
// and links that lead out of it to a file, a folder and the process's own environment.
class RealPathRule : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(place_.isValid());
    root_ = place_.filePath("course");
    ASSERT_TRUE(QDir().mkpath(root_ + "/html"));
    ASSERT_TRUE(QDir().mkpath(place_.filePath("home")));
    write(root_ + "/html/001f.htm");
    write(place_.filePath("home/secret.txt"));
    write(place_.filePath("course-old.htm"));
    ASSERT_TRUE(QFile::link(root_, place_.filePath("program")));
    ASSERT_TRUE(QFile::link("/etc/passwd", root_ + "/html/passwd.txt"));
    ASSERT_TRUE(QFile::link(place_.filePath("home"), root_ + "/html/home"));
    ASSERT_TRUE(QFile::link("/proc/self/environ", root_ + "/html/environ.txt"));
    ASSERT_TRUE(QFile::link(root_ + "/html/001f.htm", root_ + "/html/alias.htm"));
    ASSERT_TRUE(QFile::link("../../course-old.htm", root_ + "/html/old.htm"));
  }

  static void write(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }

  QString realRoot() const { return QFileInfo(place_.filePath("program")).canonicalFilePath(); }

  QTemporaryDir place_;
  QString root_;
};

TEST_F(RealPathRule, ServesFilesBelowARootReachedThroughALink) {
  EXPECT_TRUE(platform::liesBelow(place_.filePath("program/html/001f.htm"), realRoot()));
  EXPECT_TRUE(platform::liesBelow(place_.filePath("program/html/alias.htm"), realRoot()));
}

TEST_F(RealPathRule, RefusesLinksThatLeadOut) {
  for (const char* name : {"passwd.txt", "home/secret.txt", "environ.txt", "old.htm"})
    EXPECT_FALSE(platform::liesBelow(place_.filePath(QString("program/html/") + name), realRoot())) << name;
}

TEST_F(RealPathRule, RefusesTheRootItselfAndMissingFiles) {
  EXPECT_FALSE(platform::liesBelow(place_.filePath("program"), realRoot()));
  EXPECT_FALSE(platform::liesBelow(place_.filePath("program/html/none.htm"), realRoot()));
  EXPECT_FALSE(platform::liesBelow(place_.filePath("program/html/001f.htm"), QString()));
}

}  // namespace
