#include "platform/player/PlayerModuleEntry.h"

#include <string>

#include "platform/media/ClipSurvey.h"
#include "platform/media/DeviceError.h"
#include "platform/media/PlayerTexts.h"
#include "platform/player/PlayerControl.h"
#include "platform/player/SurveyReport.h"
#include "platform/system/Descriptors.h"

namespace {

QWidget* makeControl(skin::Control& control, QWidget* parent) {
  return new platform::PlayerControl(control, parent);  // owned by its Qt parent
}

void openContinuing(QWidget& control, const platform::PlaybackContinuation& continuation) {
  static_cast<platform::PlayerControl&>(control).openContinuing(continuation);
}

// The verdict goes out as soon as the clip is open, so the shell waits no longer than that;
// the length, which needs every picture decoded, follows. A write that fails finds the shell
// gone, with nobody left to tell.
void surveyClip(const char* path, int fd) {
  using Kind = platform::SurveyVerdict::Kind;
  try {
    platform::ClipSurvey survey(path);
    if (!survey.runsOnItsClock()) {
      platform::writeAll(fd, platform::survey_report::verdictLine({Kind::NeedsPlayer, {}}));
      return;
    }
    platform::writeAll(fd, platform::survey_report::verdictLine({Kind::RunsOnItsClock, {}}));
    platform::writeAll(fd, platform::survey_report::lengthLine(survey.playLength()));
  } catch (const platform::DeviceError& error) {
    const std::string text = *error.what() != '\0' ? error.what() : platform::player_texts::unknownError;
    platform::writeAll(fd, platform::survey_report::verdictLine({Kind::Fails, text}));
  } catch (const std::exception&) {
    platform::writeAll(fd, platform::survey_report::verdictLine({Kind::Fails, platform::player_texts::unknownError}));
  }
}

constexpr platform::PlayerModuleEntries entries{makeControl, openContinuing, surveyClip};

}  // namespace

extern "C" __attribute__((visibility("default"))) const platform::PlayerModuleEntries* ulixPlayerModuleEntries() {
  return &entries;
}
