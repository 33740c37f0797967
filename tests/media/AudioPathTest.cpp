// Sound: it reaches the audio device when there is one, and without one the clip plays
// silently with nothing reported or printed.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FixtureClips.h"
#include "PlayerHarness.h"

namespace media_test {
namespace {

using platform::MediaPlayer;
using platform::NotifyOutcome;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Sends what the process writes on its standard error into a file while it exists.
class CapturedStandardError {
 public:
  explicit CapturedStandardError(std::string path) : path_(std::move(path)) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
  }
  ~CapturedStandardError() { restore(); }
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;

  std::string text() {
    restore();
    std::ifstream file(path_);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  std::string path_;
  int saved_ = -1;
};

// A private sound server whose only output is a null sink, reached through its own socket,
// as a desktop without a sound card has; the sink's monitor is recorded into a file.
class SoundServer {
 public:
  SoundServer() {
    char folder[] = "/tmp/ulix-sound-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    socket_ = folder_ + "/native";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_));
    environment.insert("HOME", QString::fromStdString(folder_));
    // Nothing for the server to look up on a desktop: no X display to reach and no session
    // bus to start, either of which can hold its start-up on a busy test machine.
    environment.remove("DISPLAY");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString("unix:path=" + folder_ + "/no-bus"));
    server_.setProcessEnvironment(environment);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // A loaded machine can take seconds to start it; one that does not start is tried again.
    for (int attempt = 0; attempt < 3 && !runs(); ++attempt) {
      if (attempt > 0) kill();
      start();
    }
  }
  ~SoundServer() {
    silence_.kill();
    silence_.waitForFinished();
    recorder_.kill();
    recorder_.waitForFinished();
    server_.terminate();
    server_.waitForFinished();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  bool runs() {
    struct stat status {};
    return server_.state() == QProcess::Running && stat(socket_.c_str(), &status) == 0;
  }
  std::string address() const { return "unix:" + socket_; }
  void start() {
    server_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                 "-L", "module-null-sink sink_name=test rate=22050 channels=1", "-L",
                                 QString::fromStdString("module-native-protocol-unix auth-anonymous=1 socket=" + socket_)});
    server_.waitForStarted();
    struct stat status {};
    for (int wait = 0; wait < 200 && server_.state() == QProcess::Running && stat(socket_.c_str(), &status) != 0; ++wait)
      QThread::msleep(50);
  }
  std::string output() { return server_.readAll().toStdString(); }
  void kill() {
    server_.kill();
    server_.waitForFinished();
  }

  void startRecording(const std::string& path) {
    recorder_.setStandardOutputFile(QString::fromStdString(path));
    // Short fragments: what the server has not yet handed over is lost when parec ends.
    recorder_.start("parec", {"--raw", "--format=s16le", "--channels=1", "--rate=22050", "--latency-msec=20", "-d", "test.monitor",
                              QString::fromStdString("--server=" + address())});
    recorder_.waitForStarted();
    QThread::msleep(300);  // the recording stream is connected
  }
  void stopRecording() {
    recorder_.terminate();
    recorder_.waitForFinished();
  }
  // An idle null sink sleeps up to two seconds before it takes in a new stream, where a sound
  // card starts at once; a silent stream of its own, once taken in, keeps it at a short pace.
  void keepRunning() {
    silence_.start("pacat", {"--raw", "--format=s16le", "--channels=1", "--rate=22050", "--latency-msec=20",
                             QString::fromStdString("--server=" + address()), "/dev/zero"});
    silence_.waitForStarted();
    QThread::msleep(2200);
  }

 private:
  std::string folder_;
  std::string socket_;
  QProcess server_;
  QProcess recorder_;
  QProcess silence_;
};

std::size_t loudSamplesIn(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t loud = 0;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    std::int16_t sample = 0;
    std::memcpy(&sample, &bytes[at], 2);
    if (sample > 1000 || sample < -1000) ++loud;
  }
  return loud;
}

void playToTheEnd(const std::string& clip) {
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(clip);
  player.Open();
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
  EXPECT_NEAR(player.positionMs(), 1000, 100);
}

struct OutputCase {
  const char* name;
  friend void PrintTo(const OutputCase& value, std::ostream* stream) { *stream << value.name; }
  const char* driver;  // nullptr: the system's own choice
};

class WhateverAudioOutput : public ::testing::TestWithParam<OutputCase> {};

// On a machine without sound hardware the system's choice finds no device at all.
TEST_P(WhateverAudioOutput, TheClipPlaysToTheEndAndNothingIsPrinted) {
  ScopedVariable driver("SDL_AUDIODRIVER", GetParam().driver);
  CapturedStandardError printed(scratchPath("stderr.txt"));
  playToTheEnd(clipPath(Clip::CinepakWithPcm));
  EXPECT_EQ(printed.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Outputs, WhateverAudioOutput,
                         ::testing::Values(OutputCase{"SystemChoice", nullptr},
                                           OutputCase{"NoSuchOutput", "no-such-output"},
                                           OutputCase{"SilentDevice", "dummy"}),
                         [](const auto& info) { return std::string(info.param.name); });

// SDL's disk output takes the sound at the real pace and writes it to a file.
TEST(Sound, ReachesTheAudioDevice) {
  const std::string written = scratchPath("sound.raw");
  {
    ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    ScopedVariable file("SDL_DISKAUDIOFILE", written.c_str());
    playToTheEnd(clipPath(Clip::CinepakWithPcm));
  }
  const std::size_t loudSamples = loudSamplesIn(written);
  // The clip's tone lasts one second at 22050 samples a second; most of its samples are loud.
  EXPECT_GT(loudSamples, 11'000U);
  EXPECT_LT(loudSamples, 2 * 22'050U) << "the tone was played more than once";
}

// A desktop's sound server takes the sound (it tells how late written sound is heard), and
// the clip still ends on time: the picture follows the positions the server reports.
TEST(Sound, ReachesTheDesktopsSoundServer) {
  if (QStandardPaths::findExecutable("pulseaudio").isEmpty() || QStandardPaths::findExecutable("parec").isEmpty())
    GTEST_SKIP() << "no sound server on this machine (scripts/install-deps.sh --test installs it)";
  SoundServer server;
  ASSERT_TRUE(server.runs()) << "the private sound server did not start:\n" << server.output();
  const std::string recorded = scratchPath("server-sound.raw");
  server.startRecording(recorded);
  {
    ScopedVariable address("PULSE_SERVER", server.address().c_str());
    ScopedVariable driver("SDL_AUDIODRIVER", "pulseaudio");
    playToTheEnd(clipPath(Clip::CinepakWithPcm));
  }
  QThread::msleep(300);  // what the server still held is heard
  server.stopRecording();
  const std::size_t loudSamples = loudSamplesIn(recorded);
  EXPECT_GT(loudSamples, 11'000U);
  EXPECT_LT(loudSamples, 2 * 22'050U) << "the tone was played more than once";
}

// The server holds a good part of a second of sound: a pause silences it at once and keeps
// what was queued, so the tone heard before the pause matches the picture's position and the
// rest follows after it, nothing lost and nothing twice.
TEST(Sound, APauseSilencesTheServerAtOnceAndLosesNothing) {
  if (QStandardPaths::findExecutable("pulseaudio").isEmpty() || QStandardPaths::findExecutable("parec").isEmpty())
    GTEST_SKIP() << "no sound server on this machine (scripts/install-deps.sh --test installs it)";
  SoundServer server;
  ASSERT_TRUE(server.runs()) << "the private sound server did not start:\n" << server.output();
  server.keepRunning();
  ScopedVariable address("PULSE_SERVER", server.address().c_str());
  ScopedVariable driver("SDL_AUDIODRIVER", "pulseaudio");
  const std::string beforePause = scratchPath("before-pause.raw");
  const std::string afterPause = scratchPath("after-pause.raw");
  MediaPlayer player;
  player.setFileName(clipPath(Clip::CinepakWithPcm));
  player.Open();
  server.startRecording(beforePause);
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return player.positionMs() >= 400; }));
  player.Pause();
  const double pausedAt = player.positionMs();
  QThread::msleep(250);
  server.stopRecording();
  server.startRecording(afterPause);
  player.Pause();  // resumes
  ASSERT_TRUE(waitUntil([&] { return player.mode() == platform::PlaybackMode::Stopped; }));
  QThread::msleep(300);
  server.stopRecording();
  const double before = static_cast<double>(loudSamplesIn(beforePause));
  const double whole = before + static_cast<double>(loudSamplesIn(afterPause));
  EXPECT_GT(whole, 11'000.0);
  EXPECT_LT(whole, 2 * 22'050.0) << "part of the tone was played twice";
  EXPECT_NEAR(1000.0 * before / whole, pausedAt, 60.0) << "the sound heard before the pause does not end where the picture stopped";
}

// A sound server that ends while the clip plays (restarted by the desktop, say): the rest
// of the clip plays silently and ends on time.
TEST(Sound, TheClipEndsOnTimeWhenTheSoundServerGoesAway) {
  if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) GTEST_SKIP() << "no sound server on this machine";
  SoundServer server;
  ASSERT_TRUE(server.runs()) << "the private sound server did not start:\n" << server.output();
  ScopedVariable address("PULSE_SERVER", server.address().c_str());
  ScopedVariable driver("SDL_AUDIODRIVER", "pulseaudio");
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(clipPath(Clip::CinepakWithPcm));
  player.Open();
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return player.positionMs() >= 300; }));
  server.kill();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
  EXPECT_NEAR(player.positionMs(), 1000, 100);
}

}  // namespace
}  // namespace media_test
