#include <gtest/gtest.h>

#include "platform/html/legacy/CourseFileLinks.h"

namespace {

using platform::CourseFileKind;

struct KindCase {
  const char* address;
  CourseFileKind kind;
};

class CourseFileKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(CourseFileKinds, AreToldByTheirNames) {
  EXPECT_EQ(platform::courseFileKindOf(QUrl(QString::fromUtf8(GetParam().address))), GetParam().kind)
      << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Links, CourseFileKinds,
    ::testing::Values(KindCase{"ulix://course/c/html/001f.htm", CourseFileKind::Page},
                      KindCase{"ulix://course/c/html/NOTES.TXT", CourseFileKind::Page},
                      KindCase{"ulix://course/c/html/img/fig.gif", CourseFileKind::Page},
                      KindCase{"ulix://course/c/html/folder", CourseFileKind::Page},
                      KindCase{"ulix://course/c/animation/X.AVI", CourseFileKind::Clip},
                      KindCase{"ulix://course/c/video/intro.mpg?start=1#t", CourseFileKind::Clip},
                      KindCase{"ulix://course/c/sound/bell.wav", CourseFileKind::Sound},
                      KindCase{"ulix://course/c/sound/tune.MID", CourseFileKind::Sound},
                      KindCase{"ulix://course/c/sound/tune.rmi", CourseFileKind::Sound},
                      KindCase{"ulix://course/c/docs/report.doc", CourseFileKind::Other},
                      KindCase{"ulix://course/c/docs/book.pdf", CourseFileKind::Other},
                      KindCase{"ulix://course/c/setup.exe", CourseFileKind::Other},
                      KindCase{"ulix://course/c/player.desktop", CourseFileKind::Other}));

// The viewer takes a clip relative to the course's animation folder.
TEST(ClipArgument, IsRelativeToTheAnimationFolderAndNeverAnOption) {
  const QString root = QStringLiteral("/opt/course/");
  EXPECT_EQ(platform::clipArgumentFor(QStringLiteral("/opt/course/animation/sp1.avi"), root), QStringLiteral("sp1.avi"));
  EXPECT_EQ(platform::clipArgumentFor(QStringLiteral("/opt/course/video/x.avi"), root), QStringLiteral("../video/x.avi"));
  EXPECT_EQ(platform::clipArgumentFor(QStringLiteral("/opt/course/animation/sub/y.avi"), root),
            QStringLiteral("sub/y.avi"));
  EXPECT_EQ(platform::clipArgumentFor(QStringLiteral("/opt/course/animation/--help.avi"), root),
            QStringLiteral("./--help.avi"));
}

}  // namespace
