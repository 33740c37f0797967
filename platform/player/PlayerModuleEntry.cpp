#include "platform/player/PlayerModuleEntry.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/media/ClipSurvey.h"
#include "platform/media/DeviceError.h"
#include "platform/media/PlayerTexts.h"
#include "platform/player/PlayerControl.h"
#include "platform/player/SurveyReport.h"

namespace {

QWidget* makeControl(skin::Control& control, QWidget* parent) {
  return new platform::PlayerControl(control, parent);  // owned by its Qt parent
}

void openContinuing(QWidget& control, const platform::PlaybackContinuation& continuation) {
  static_cast<platform::PlayerControl&>(control).openContinuing(continuation);
}

void writeAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(fd, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // the shell has gone
    written += static_cast<std::size_t>(count);
  }
}

// The verdict goes out as soon as the clip is open, so the shell waits no longer than that;
// the length, which needs every picture decoded, follows.
void surveyClip(const char* path, int fd) {
  using Kind = platform::SurveyVerdict::Kind;
  try {
    platform::ClipSurvey survey(path);
    if (!survey.runsOnItsClock()) {
      writeAll(fd, platform::survey_report::verdictLine({Kind::NeedsPlayer, {}}));
      return;
    }
    writeAll(fd, platform::survey_report::verdictLine({Kind::RunsOnItsClock, {}}));
    writeAll(fd, platform::survey_report::lengthLine(survey.playLength()));
  } catch (const platform::DeviceError& error) {
    const std::string text = *error.what() != '\0' ? error.what() : platform::player_texts::unknownError;
    writeAll(fd, platform::survey_report::verdictLine({Kind::Fails, text}));
  } catch (const std::exception&) {
    writeAll(fd, platform::survey_report::verdictLine({Kind::Fails, platform::player_texts::unknownError}));
  }
}

constexpr platform::PlayerModuleEntries entries{makeControl, openContinuing, surveyClip};

}  // namespace

extern "C" __attribute__((visibility("default"))) const platform::PlayerModuleEntries* ulixPlayerModuleEntries() {
  return &entries;
}
