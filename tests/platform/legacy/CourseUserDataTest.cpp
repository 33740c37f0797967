// The userData stores of the course's pages: kept under a name for the folder of the page that
// saved them, had back by any later visit until they expire, bounded as the old browser bounded
// a disc's.

#include "platform/html/legacy/CourseUserData.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using platform::CourseUserData;

const QDateTime now = QDateTime::fromString(QStringLiteral("2027-01-02T12:00:00Z"), Qt::ISODate);
const QString lesson = QStringLiteral("/course/html/001f.htm");
const QString otherLesson = QStringLiteral("/course/html/002f.htm");
const QString test = QStringLiteral("/course/test/000.htm");
const QJsonObject answers{{QStringLiteral("score"), QStringLiteral("7")}, {QStringLiteral("name"), QStringLiteral("Анна")}};

TEST(CourseUserData, AStoreIsHadBackByThePagesOfItsFolderUntilItExpires) {
  CourseUserData stores{QString()};
  ASSERT_TRUE(stores.save(lesson, QStringLiteral("quiz"), answers, QDateTime()));
  EXPECT_EQ(stores.load(otherLesson, QStringLiteral("quiz"), now), QStringLiteral(R"({"name":"Анна","score":"7"})"));
  EXPECT_EQ(stores.load(test, QStringLiteral("quiz"), now), QStringLiteral("{}")) << "another folder's store";
  EXPECT_EQ(stores.load(lesson, QStringLiteral("other"), now), QStringLiteral("{}"));
  ASSERT_TRUE(stores.save(test, QStringLiteral("quiz"), answers, now.addDays(1)));
  EXPECT_NE(stores.load(test, QStringLiteral("quiz"), now.addSecs(3600)), QStringLiteral("{}"));
  EXPECT_EQ(stores.load(test, QStringLiteral("quiz"), now.addDays(2)), QStringLiteral("{}")) << "expired";
}

TEST(CourseUserData, NamesThatAreNoneAndStoresTooLargeAreRefused) {
  CourseUserData stores{QString()};
  for (const char* name : {"", "../x", "a b", "a/b"}) EXPECT_FALSE(stores.save(lesson, QString::fromUtf8(name), answers, QDateTime())) << name;
  const QJsonObject large{{QStringLiteral("text"), QString(CourseUserData::largestStore, QLatin1Char('x'))}};
  EXPECT_FALSE(stores.save(lesson, QStringLiteral("big"), large, QDateTime()));
  const QJsonObject half{{QStringLiteral("text"), QString(CourseUserData::largestStore / 2, QLatin1Char('x'))}};
  int kept = 0;
  for (int store = 0; store < 40; ++store) kept += stores.save(lesson, QStringLiteral("s%1").arg(store), half, QDateTime());
  EXPECT_LT(kept, 40) << "the course's stores are bounded in all";
  EXPECT_GE(kept, 10);
}

TEST(CourseUserData, StoresAreKeptBetweenVisitsForTheStudentAlone) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("ulix/userdata/course.json"));
  CourseUserData(file).save(lesson, QStringLiteral("quiz"), answers, QDateTime());
  EXPECT_EQ(CourseUserData(file).load(lesson, QStringLiteral("quiz"), now), QStringLiteral(R"({"name":"Анна","score":"7"})"));
  struct stat status {};
  ASSERT_EQ(stat(file.toLocal8Bit().constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
