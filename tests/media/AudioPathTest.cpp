// Sound: it reaches the audio device when there is one, and without one the clip plays
// silently with nothing reported or printed.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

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
  std::ifstream file(written, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t loudSamples = 0;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    std::int16_t sample = 0;
    std::memcpy(&sample, &bytes[at], 2);
    if (sample > 1000 || sample < -1000) ++loudSamples;
  }
  // The clip's tone lasts one second at 22050 samples a second; most of its samples are loud.
  EXPECT_GT(loudSamples, 11'000U);
  EXPECT_LT(loudSamples, 2 * 22'050U) << "the tone was played more than once";
}

}  // namespace
}  // namespace media_test
