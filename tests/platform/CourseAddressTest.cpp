#include <gtest/gtest.h>

#include "platform/html/CourseAddress.h"

namespace {

using platform::AddressKind;

struct AddressCase {
  const char* address;
  AddressKind kind;
};

class CourseAddressKinds : public ::testing::TestWithParam<AddressCase> {};

TEST_P(CourseAddressKinds, AreTold) {
  EXPECT_EQ(platform::kindOf(QUrl(QString::fromUtf8(GetParam().address))), GetParam().kind) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, CourseAddressKinds,
    ::testing::Values(AddressCase{"ulix://course/opt/ulix/html/001f.htm", AddressKind::Course},
                      AddressCase{"ULIX://course/opt/ulix/html/001f.htm", AddressKind::Course},
                      AddressCase{"ulix://course:80/opt/ulix/html/001f.htm", AddressKind::Refused},
                      AddressCase{"ulix://student@course/etc/passwd", AddressKind::Refused},
                      AddressCase{"ulix://elsewhere/etc/passwd", AddressKind::Refused},
                      AddressCase{"ulix://shell/watch-video", AddressKind::ShellAction},
                      AddressCase{"ulix://shell/watch-video?clip=/bin/sh", AddressKind::Refused},
                      AddressCase{"ulix://shell/run", AddressKind::Refused},
                      AddressCase{"data:text/html,<p>x</p>", AddressKind::PageContent},
                      AddressCase{"blob:ulix://course/6f1c", AddressKind::PageContent},
                      AddressCase{"http://example.org/", AddressKind::External},
                      AddressCase{"HTTPS://example.org/", AddressKind::External},
                      AddressCase{"mailto:student@example.org", AddressKind::External},
                      AddressCase{"file:///etc/passwd", AddressKind::Refused},
                      AddressCase{"ws://127.0.0.1:9/", AddressKind::Refused},
                      AddressCase{"wss://example.org/", AddressKind::Refused},
                      AddressCase{"ftp://example.org/", AddressKind::Refused},
                      AddressCase{"ssh://example.org/", AddressKind::Refused},
                      AddressCase{"javascript:alert(1)", AddressKind::Refused},
                      AddressCase{"", AddressKind::Refused}));

TEST(ShellAction, IsNamedOnlyForShellAddresses) {
  EXPECT_EQ(platform::shellActionOf(QUrl("ulix://shell/watch-video")), QStringLiteral("watch-video"));
  EXPECT_TRUE(platform::shellActionOf(QUrl("ulix://course/watch-video")).isEmpty());
  EXPECT_TRUE(platform::shellActionOf(QUrl("http://shell/watch-video")).isEmpty());
}

}  // namespace
