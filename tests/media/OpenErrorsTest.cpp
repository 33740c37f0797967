// Files that cannot be played: Open raises the device's own text for what went wrong, and
// the commands that need a device raise the text the windows show as it is.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "FixtureClips.h"
#include "PlayerHarness.h"

namespace media_test {
namespace {

using platform::MediaError;
using platform::MediaPlayer;
using platform::PlaybackMode;

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
}

std::string firstBytesOf(const std::string& path, std::size_t count) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes(count, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

std::string randomBytes(std::size_t count) {
  std::mt19937 generator(20240101);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

// The MJPEG clip with its format's four-character code replaced by one nobody knows.
std::string withUnknownFormat(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (auto at = bytes.find("MJPG"); at != std::string::npos; at = bytes.find("MJPG", at)) bytes.replace(at, 4, "QQQQ");
  return bytes;
}

struct OpenFailure {
  const char* name;
  friend void PrintTo(const OpenFailure& value, std::ostream* stream) { *stream << value.name; }
  std::function<std::string()> makeFile;  // returns the name to open
  std::string textBeforeName;             // the text raised is this followed by the name
};

class OpenFails : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(OpenFails, RaisesTheDevicesTextAndLeavesNoDeviceOpen) {
  const std::string path = GetParam().makeFile();
  MediaPlayer player;
  player.setFileName(clipPath(Clip::TinyLoop));
  player.Open();
  player.setFileName(path);
  try {
    player.Open();
    FAIL() << "Open did not fail";
  } catch (const MediaError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().textBeforeName + path);
  }
  EXPECT_EQ(player.mode(), PlaybackMode::NotOpen) << "the device open before is closed first";
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFails,
    ::testing::Values(
        OpenFailure{"MissingFile", [] { return scratchPath("no-such-clip.avi"); }, "Файл не найден: "},
        OpenFailure{"MissingWithCyrillicName", [] { return scratchPath("эмблема курса.avi"); }, "Файл не найден: "},
        OpenFailure{"MissingFolder", [] { return scratchPath("no-such-folder/clip.avi"); }, "Файл не найден: "},
        OpenFailure{"ZeroBytes",
                    [] {
                      writeFile(scratchPath("empty.avi"), "");
                      return scratchPath("empty.avi");
                    },
                    "Файл пуст: "},
        OpenFailure{"RandomBytes",
                    [] {
                      writeFile(scratchPath("random.avi"), randomBytes(64 * 1024));
                      return scratchPath("random.avi");
                    },
                    "Файл не является видеоклипом: "},
        OpenFailure{"TextNamedAvi",
                    [] {
                      writeFile(scratchPath("notes.avi"),
                                "Гибридизация орбиталей: sp, sp2, sp3.\nЭто текст, а не клип.\n");
                      return scratchPath("notes.avi");
                    },
                    "Файл не является видеоклипом: "},
        OpenFailure{"TruncatedInsideTheHeader",
                    [] {
                      writeFile(scratchPath("header-only.avi"), firstBytesOf(clipPath(Clip::CinepakWithPcm), 300));
                      return scratchPath("header-only.avi");
                    },
                    "Файл клипа повреждён или обрезан: "},
        OpenFailure{"UnknownPictureFormat",
                    [] {
                      writeFile(scratchPath("unknown-format.avi"), withUnknownFormat(clipPath(Clip::MjpegWithMsAdpcm)));
                      return scratchPath("unknown-format.avi");
                    },
                    "Нет декодера для формата видео QQQQ: "},
        OpenFailure{"Folder",
                    [] {
                      std::filesystem::create_directories(scratchPath("folder.avi"));
                      return scratchPath("folder.avi");
                    },
                    "Это папка, а не файл клипа: "},
        // Reading a named pipe would wait for a writer for ever.
        OpenFailure{"NamedPipe",
                    [] {
                      const std::string path = scratchPath("pipe.avi");
                      if (!std::filesystem::exists(path)) mkfifo(path.c_str(), 0600);
                      return path;
                    },
                    "Это не обычный файл, клип из него не воспроизвести: "},
        OpenFailure{"NoFileName", [] { return std::string(); }, "Не указано имя файла клипа."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenFails, AColonInTheNameIsPartOfTheFileName) {
  const std::string path = scratchPath("http:clip.avi");
  std::filesystem::copy_file(clipPath(Clip::TinyLoop), path, std::filesystem::copy_options::overwrite_existing);
  MediaPlayer player;
  player.setFileName(path);
  EXPECT_NO_THROW(player.Open());
}

using Command = void (MediaPlayer::*)();

struct CommandCase {
  const char* name;
  friend void PrintTo(const CommandCase& value, std::ostream* stream) { *stream << value.name; }
  Command command;
};

struct NoDeviceState {
  const char* name;
  friend void PrintTo(const NoDeviceState& value, std::ostream* stream) { *stream << value.name; }
  std::function<void(MediaPlayer&)> reach;
};

class WithoutDevice : public ::testing::TestWithParam<std::tuple<CommandCase, NoDeviceState>> {};

TEST_P(WithoutDevice, RaisesTheNoDeviceOpenText) {
  const auto& [command, state] = GetParam();
  MediaPlayer player;
  state.reach(player);
  try {
    (player.*command.command)();
    FAIL() << "no error raised";
  } catch (const MediaError& error) {
    EXPECT_STREQ(error.what(), "No MCI device open");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WithoutDevice,
    ::testing::Combine(::testing::Values(CommandCase{"Play", &MediaPlayer::Play},
                                         CommandCase{"Pause", &MediaPlayer::Pause},
                                         CommandCase{"Stop", &MediaPlayer::Stop}),
                       ::testing::Values(NoDeviceState{"NeverOpened", [](MediaPlayer&) {}},
                                         NoDeviceState{"AfterClose",
                                                       [](MediaPlayer& player) {
                                                         player.setFileName(clipPath(Clip::TinyLoop));
                                                         player.Open();
                                                         player.Close();
                                                       }},
                                         NoDeviceState{"AfterFailedOpen",
                                                       [](MediaPlayer& player) {
                                                         player.setFileName(scratchPath("no-such-clip.avi"));
                                                         EXPECT_THROW(player.Open(), MediaError);
                                                       }})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

TEST(WithoutDevice, CloseAndDisplayRectDoNothing) {
  MediaPlayer player;
  EXPECT_NO_THROW(player.Close());
  EXPECT_NO_THROW(player.DisplayRect(0, 0, 75, 75));
  EXPECT_EQ(player.mode(), PlaybackMode::NotOpen);
}

}  // namespace
}  // namespace media_test
