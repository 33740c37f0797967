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

namespace {

struct TypeCase {
  const char* what;
  const char* name;
  std::string content;
  const char* type;
};

class ServedTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ServedTypes, TellTheEncodingOfTextThatDeclaresNone) {
  EXPECT_EQ(platform::contentTypeFor(QString::fromUtf8(GetParam().name), QByteArray::fromStdString(GetParam().content)),
            QByteArray(GetParam().type))
      << GetParam().what;
}

const std::string cyrillicIn1251 = "\xcf\xf0\xe8\xe2\xe5\xf2";  // "Привет"
const std::string cyrillicInUtf8 = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82";

INSTANTIATE_TEST_SUITE_P(
    Pages, ServedTypes,
    ::testing::Values(
        TypeCase{"Windows-1251 Cyrillic", "a.htm", "<p>" + cyrillicIn1251 + "</p>", "text/html; charset=windows-1251"},
        TypeCase{"UTF-8 Cyrillic", "a.htm", "<p>" + cyrillicInUtf8 + "</p>", "text/html; charset=utf-8"},
        TypeCase{"ASCII alone", "a.htm", "<p>hello</p>", "text/html; charset=windows-1251"},
        TypeCase{"UTF-8 text file", "a.TXT", cyrillicInUtf8, "text/plain; charset=utf-8"},
        TypeCase{"a UTF-8 character cut at the end of what was read", "a.htm",
                 "<p>" + cyrillicInUtf8 + "\xd0", "text/html; charset=utf-8"},
        TypeCase{"only a cut character", "a.htm", "<p>\xd0", "text/html; charset=windows-1251"},
        TypeCase{"an overlong form is no UTF-8", "a.htm", "<p>\xc0\xaf" + cyrillicInUtf8, "text/html; charset=windows-1251"},
        TypeCase{"a surrogate is no UTF-8", "a.htm", "<p>\xed\xa0\x80", "text/html; charset=windows-1251"},
        TypeCase{"UTF-8 then a byte of 1251", "a.htm", cyrillicInUtf8 + "\xe0 ", "text/html; charset=windows-1251"},
        TypeCase{"a declared character set wins", "a.htm",
                 "<meta charset=\"koi8-r\"><p>" + cyrillicInUtf8, "text/html"},
        TypeCase{"a mark declares it", "a.htm", "\xef\xbb\xbf<p>" + cyrillicIn1251, "text/html"},
        TypeCase{"an XML file declares its own", "data.xml",
                 "<?xml version=\"1.0\" encoding=\"windows-1251\"?><q>" + cyrillicIn1251 + "</q>", "text/xml"},
        TypeCase{"an XML file without a declaration", "data.xml", "<q>" + cyrillicIn1251 + "</q>",
                 "text/xml; charset=windows-1251"},
        TypeCase{"pictures have none", "a.png", cyrillicInUtf8, "image/png"}));

}  // namespace
