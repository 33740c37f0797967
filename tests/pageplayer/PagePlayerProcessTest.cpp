#include <gtest/gtest.h>

#include <dirent.h>
#include <xcb/xcb.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "EventLoop.h"
#include "FixtureClips.h"
#include "MidiSongs.h"
#include "platform/html/legacy/PagePlayerProcess.h"

namespace {

using media_test::Clip;
using media_test::waitUntil;
using platform::PagePlayerProcess;
using platform::page_player::Message;
using namespace std::chrono_literals;

// A player of the shell's kind, with what it has said so far.
class PlayerUnderTest {
 public:
  explicit PlayerUnderTest(const std::string& clip)
      : process_(std::make_unique<PagePlayerProcess>(QStringLiteral(PAGE_PLAYER_PROGRAM), QString::fromStdString(clip))) {
    process_->onEvent([this](const Message& event) { events.push_back(event); });
    process_->onGone([this] { gone = true; });
  }

  void send(const Message& command) { process_->send(command); }
  bool heard(const std::string& name, std::chrono::milliseconds limit = 10s) {
    return waitUntil([&] { return count(name) > 0; }, limit);
  }
  int count(const std::string& name) const {
    int found = 0;
    for (const Message& event : events) found += event.name == name;
    return found;
  }
  // The mode the player last told, or nothing before it told one.
  std::string lastState() const {
    for (auto event = events.rbegin(); event != events.rend(); ++event)
      if (event->name == "state") return event->text;
    return {};
  }
  // Where the player last said its play stands, in milliseconds; -1 before it said.
  long long lastPosition() const {
    for (auto event = events.rbegin(); event != events.rend(); ++event)
      if (event->name == "position") return event->numbers[0];
    return -1;
  }
  const Message& first(const std::string& name) const {
    for (const Message& event : events)
      if (event.name == name) return event;
    throw std::logic_error("never heard: " + name);
  }

  std::vector<Message> events;
  bool gone = false;

 private:
  std::unique_ptr<PagePlayerProcess> process_;
};

// An X server of the test's own, so that the drawing is seen wherever the tests run; the
// player started afterwards draws on it too.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    server_ = fork();
    if (server_ == 0) {
      close(numberPipe[0]);
      const std::string fd = std::to_string(numberPipe[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24", nullptr);
      _exit(127);
    }
    close(numberPipe[1]);
    std::string number;
    char digit;
    while (server_ > 0 && read(numberPipe[0], &digit, 1) == 1 && digit != '\n') number += digit;
    close(numberPipe[0]);
    if (!number.empty()) setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  ~PrivateDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }

 private:
  pid_t server_ = -1;
};

// A white window of the test's own on the X display, standing for the shell's; what is seen in
// it, the player's window inside included.
class ShellWindow {
 public:
  ShellWindow() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t values[] = {screen->white_pixel, 1};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      values);
    xcb_map_window(connection_, window_);
    xcb_flush(connection_);
  }
  ~ShellWindow() { xcb_disconnect(connection_); }

  bool usable() const { return window_ != 0; }
  long long id() const { return window_; }
  // Red, green and blue of a pixel.
  std::array<int, 3> pixel(int x, int y) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, std::int16_t(x), std::int16_t(y), 1, 1, ~0u),
        nullptr);
    if (!image) return {-1, -1, -1};
    const std::uint8_t* data = xcb_get_image_data(image);
    const std::array<int, 3> colour{data[2], data[1], data[0]};
    std::free(image);
    return colour;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
};

bool near(std::array<int, 3> colour, std::array<int, 3> expected) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(colour[i] - expected[i]) > 40) return false;
  return true;
}

// The fixture's picture: its left half red, its right half blue.
TEST(PagePlayer, AClipIsDrawnInItsWindowInsideTheShellsAndEnds) {
  PrivateDisplay display;
  ShellWindow shell;
  if (!shell.usable()) GTEST_SKIP() << "no X server could be started";
  PlayerUnderTest player(media_test::clipPath(Clip::CinepakWithPcm));
  ASSERT_TRUE(player.heard("opened"));
  EXPECT_EQ(player.first("opened").numbers, (std::vector<long long>{1, 160, 120, 1000}));
  // The box of 160 x 144 at 20, 30, with the controls along its bottom; its left 40 pixels are
  // covered (by a panel of the shell, say).
  player.send({"window", {shell.id(), 1}, {}});
  player.send({"place", {20, 30, 160, 144, 20, 30, 160, 144}, {}});
  player.send({"shape", {40, 0, 120, 144}, {}});
  player.send({"play", {}, {}});
  EXPECT_TRUE(waitUntil([&] { return near(shell.pixel(70, 80), {255, 0, 0}); })) << "the picture's red half";
  EXPECT_TRUE(near(shell.pixel(150, 80), {0, 0, 255})) << "its blue half";
  EXPECT_TRUE(near(shell.pixel(30, 80), {255, 255, 255})) << "the covered part stays the shell's";
  EXPECT_TRUE(near(shell.pixel(170, 165), {68, 89, 172})) << "the controls in the skin's colour";
  ASSERT_TRUE(player.heard("ended"));
  // The state that follows the end comes as an event of its own, maybe a moment later.
  EXPECT_TRUE(waitUntil([&] { return player.lastState() == "stopped"; }));
  // Out of sight, the window goes.
  player.send({"place", {0, 0, 0, 0, 20, -400, 160, 144}, {}});
  EXPECT_TRUE(waitUntil([&] { return near(shell.pixel(150, 80), {255, 255, 255}); }));
}

TEST(PagePlayer, APlayRunsAsOftenAsAsked) {
  PlayerUnderTest player(media_test::clipPath(Clip::TinyLoop));
  ASSERT_TRUE(player.heard("opened"));
  player.send({"loops", {3}, {}});
  const auto started = std::chrono::steady_clock::now();
  player.send({"play", {}, {}});
  ASSERT_TRUE(player.heard("ended"));
  EXPECT_GE(std::chrono::steady_clock::now() - started, 3 * 100ms) << "three runs of 120 ms";
  media_test::runEventLoopFor(300ms);
  EXPECT_EQ(player.count("ended"), 1);
}

TEST(PagePlayer, PauseHoldsAndGoesOn) {
  PlayerUnderTest player(media_test::clipPath(Clip::CinepakWithPcm));
  ASSERT_TRUE(player.heard("opened"));
  player.send({"play", {}, {}});
  player.send({"pause", {}, {}});
  ASSERT_TRUE(waitUntil([&] { return player.lastState() == "paused"; }));
  media_test::runEventLoopFor(1200ms);
  EXPECT_EQ(player.count("ended"), 0) << "a paused clip does not run on";
  player.send({"pause", {}, {}});
  EXPECT_TRUE(player.heard("ended"));
}

// A page's script sets where the play stands (controls.currentPosition): the player goes
// there, paused or playing as it was, and says where it stands with each change.
TEST(PagePlayer, ASeekGoesWhereItIsAskedAndThePositionSaysSo) {
  PlayerUnderTest player(media_test::clipPath(Clip::CinepakWithPcm));
  ASSERT_TRUE(player.heard("opened"));
  player.send({"play", {}, {}});
  player.send({"pause", {}, {}});
  ASSERT_TRUE(waitUntil([&] { return player.lastState() == "paused"; }));
  EXPECT_LT(player.lastPosition(), 300);
  player.send({"seek", {900}, {}});
  ASSERT_TRUE(waitUntil([&] { return player.lastPosition() >= 850; })) << player.lastPosition();
  EXPECT_LE(player.lastPosition(), 950);
  EXPECT_EQ(player.lastState(), "paused") << "a paused play stays paused where it went";
  player.send({"volume", {0}, {}});
  player.send({"pause", {}, {}});
  EXPECT_TRUE(waitUntil([&] { return player.lastState() == "playing"; }));
  EXPECT_TRUE(player.heard("ended")) << "it plays on from there, silent, to its end";
}

TEST(PagePlayer, SoundAloneAndMusicPlayToTheirEnd) {
  const std::string song = media_test::scratchPath("three-notes.mid");
  const std::vector<std::uint8_t> bytes = page_player_test::threeNoteSong();
  std::ofstream(song, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  for (const std::string& clip : {media_test::clipPath(Clip::SoundOnlyWav), song}) {
    PlayerUnderTest player(clip);
    ASSERT_TRUE(player.heard("opened")) << clip;
    EXPECT_EQ(player.first("opened").numbers[0], 0) << "no picture: " << clip;
    player.send({"play", {}, {}});
    EXPECT_TRUE(player.heard("ended")) << clip;
  }
}

// Whatever a damaged or hostile clip does to its player, the shell only hears it go.
TEST(PagePlayer, ADamagedClipEndsItsPlayerOnly) {
  const std::string damaged = media_test::scratchPath("damaged.avi");
  std::ofstream(damaged) << "RIFF\x10\x00\x00\x00" << std::string(4000, '\x7f');
  PlayerUnderTest player(damaged);
  ASSERT_TRUE(player.heard("failed"));
  EXPECT_TRUE(waitUntil([&] { return player.gone; }));
}

pid_t playerChild() {
  std::unique_ptr<DIR, int (*)(DIR*)> processes(opendir("/proc"), closedir);
  while (dirent* entry = readdir(processes.get())) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string pid, name, state, parent;
    if (stat >> pid >> name >> state >> parent && parent == std::to_string(getpid()) &&
        name.find("ulix-page-pl") != std::string::npos)
      return std::stoi(pid);
  }
  return -1;
}

TEST(PagePlayer, APlayerThatCrashesIsHeardGone) {
  PlayerUnderTest player(media_test::clipPath(Clip::CinepakWithPcm));
  ASSERT_TRUE(player.heard("opened"));
  player.send({"play", {}, {}});
  const pid_t child = playerChild();
  ASSERT_GT(child, 0);
  kill(child, SIGSEGV);
  EXPECT_TRUE(waitUntil([&] { return player.gone; }));
}

TEST(PagePlayer, OnlyARegularFileIsOpened) {
  EXPECT_THROW(PagePlayerProcess(QStringLiteral(PAGE_PLAYER_PROGRAM), QStringLiteral("/")), std::runtime_error);
  EXPECT_THROW(PagePlayerProcess(QStringLiteral(PAGE_PLAYER_PROGRAM), QStringLiteral("/no/such/clip.avi")),
               std::runtime_error);
}

}  // namespace
