// The course's cookies as the old browser kept them: set by document.cookie assignments, read
// by the pages their path holds, the lasting ones kept between visits.

#include "platform/html/legacy/CourseCookies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

namespace {

using platform::CourseCookies;

const QDateTime now = QDateTime::fromString(QStringLiteral("2027-01-02T12:00:00Z"), Qt::ISODate);
const QString lesson = QStringLiteral("/course/html/001f.htm");
const QString test = QStringLiteral("/course/test/000.htm");

struct CookieCase {
  const char* name;
  std::vector<std::pair<QString, QString>> assignments;  // page, assignment
  QString page;
  QString reads;
  friend void PrintTo(const CookieCase& value, std::ostream* stream) { *stream << value.name; }
};

class Cookies : public ::testing::TestWithParam<CookieCase> {};

TEST_P(Cookies, ReadAsTheOldBrowserGaveThem) {
  CourseCookies cookies{QString()};
  for (const auto& [page, assignment] : GetParam().assignments) cookies.write(page, assignment, now);
  EXPECT_EQ(cookies.read(GetParam().page, now).toStdString(), GetParam().reads.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Assignments, Cookies,
    ::testing::Values(
        CookieCase{"OneAndAnother", {{lesson, "a=1"}, {lesson, "b=2"}}, lesson, "a=1; b=2"},
        CookieCase{"SetAgainItChanges", {{lesson, "a=1"}, {lesson, "a=3"}}, lesson, "a=3"},
        CookieCase{"ThePagesFolderByDefault", {{lesson, "a=1"}}, test, ""},
        CookieCase{"TheWholeCourseWithPathSlash", {{lesson, "a=1; path=/"}}, test, "a=1"},
        CookieCase{"AFolderBesideIsNotHeld", {{QStringLiteral("/course/htm/x.htm"), "a=1"}}, lesson, ""},
        CookieCase{"TheLongerPathFirst", {{lesson, "a=1; path=/"}, {lesson, "b=2"}}, lesson, "b=2; a=1"},
        CookieCase{"AnExpiryPassedRemovesIt", {{lesson, "a=1"}, {lesson, "a=1; expires=Thu, 01 Jan 1970 00:00:01 GMT"}}, lesson, ""},
        CookieCase{"AnExpiryToComeKeepsIt", {{lesson, "a=1; expires=Fri, 01 Jan 2100 00:00:00 GMT"}}, lesson, "a=1"},
        CookieCase{"MaxAgeZeroRemovesIt", {{lesson, "a=1"}, {lesson, "a=1; max-age=0"}}, lesson, ""},
        CookieCase{"AValueWithoutAName", {{lesson, "visited"}}, lesson, "visited"},
        CookieCase{"BlanksAroundAreNotKept", {{lesson, "  a = 1 ; path=/"}}, lesson, "a=1"},
        CookieCase{"ControlCharactersAreRefused", {{lesson, "a=x\ty"}}, lesson, ""},
        CookieCase{"ALongOneIsRefused", {{lesson, "a=" + QString(5000, QLatin1Char('x'))}}, lesson, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cookies, AHundredAreKeptTheOldestGoing) {
  CourseCookies cookies{QString()};
  for (int i = 0; i < CourseCookies::mostKept + 1; ++i) cookies.write(lesson, QStringLiteral("c%1=1").arg(i), now);
  const QString read = cookies.read(lesson, now);
  EXPECT_FALSE(read.startsWith(QStringLiteral("c0=1"))) << "the oldest went";
  EXPECT_EQ(read.count(QLatin1Char('=')), CourseCookies::mostKept);
}

TEST(Cookies, TheLastingOnesAreKeptBetweenVisitsForTheStudentAlone) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("cookies/course.txt"));
  {
    CourseCookies cookies(file);
    cookies.write(lesson, QStringLiteral("score=7; expires=Fri, 01 Jan 2100 00:00:00 GMT"), now);
    cookies.write(lesson, QStringLiteral("visit=1"), now);
  }
  struct stat status {};
  ASSERT_EQ(stat(file.toLocal8Bit().constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  CourseCookies again(file);
  EXPECT_EQ(again.read(lesson, now).toStdString(), "score=7") << "the run's cookie lasts the run only";
}

TEST(Cookies, EachCourseHasAFileOfItsOwn) {
  EXPECT_NE(CourseCookies::fileFor(QStringLiteral("/media/disc1/")), CourseCookies::fileFor(QStringLiteral("/media/disc2/")));
}

}  // namespace
