// Which text the device gives for each failure met while opening a clip.

#include <gtest/gtest.h>

#include "platform/media/DeviceTexts.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>

namespace media_test {
namespace {

struct ErrorCase {
  const char* name;
  friend void PrintTo(const ErrorCase& value, std::ostream* stream) { *stream << value.name; }
  int code;
  std::string expected;  // empty: the device has no text, the control says "Unknown error code"
};

class OpenFailureText : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(OpenFailureText, TellsTheUserWhatWentWrong) {
  EXPECT_EQ(platform::device_texts::forOpenFailure(GetParam().code, "/курс/клип.avi"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, OpenFailureText,
    ::testing::Values(
        ErrorCase{"Missing", AVERROR(ENOENT), "Файл не найден: /курс/клип.avi"},
        ErrorCase{"Denied", AVERROR(EACCES), "Нет доступа к файлу: /курс/клип.avi"},
        ErrorCase{"ReadError", AVERROR(EIO), "Ошибка чтения файла: /курс/клип.avi"},
        ErrorCase{"NotAClip", AVERROR_INVALIDDATA, "Файл не является видеоклипом: /курс/клип.avi"},
        ErrorCase{"ContainerNotAccepted", AVERROR(EINVAL), "Файл не является видеоклипом: /курс/клип.avi"},
        ErrorCase{"EndsTooEarly", AVERROR_EOF, "Файл клипа повреждён или обрезан: /курс/клип.avi"},
        ErrorCase{"NotImplemented", AVERROR_PATCHWELCOME,
                  "Этот вариант формата клипа не поддерживается: /курс/клип.avi"},
        ErrorCase{"OutOfMemory", AVERROR(ENOMEM), "Недостаточно памяти, чтобы открыть файл: /курс/клип.avi"},
        ErrorCase{"InternalFault", AVERROR_BUG, ""}, ErrorCase{"ExternalLibrary", AVERROR_EXTERNAL, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace media_test
