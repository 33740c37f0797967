#pragma once

class QWidget;

namespace skin {
class Control;
}

namespace platform {

struct PlaybackContinuation;

// What the player module offers the shell, through its one exported symbol.
struct PlayerModuleEntries {
  // Makes a PlayerControl for `control` as a child of `parent`, owned by it; the control
  // attaches itself to `control` as its media.
  QWidget* (*makeControl)(skin::Control& control, QWidget* parent);
  // Opens the clip of a control made by makeControl and goes on with a play kept until now
  // by its clock alone. Throws MediaError as Open does.
  void (*openContinuing)(QWidget& control, const PlaybackContinuation& continuation);
  // Surveys the clip (see ClipSurvey) and writes its report (see SurveyReport) to `fd`. Meant
  // for a process of its own, which the media stack's libraries then load into.
  void (*surveyClip)(const char* path, int fd);
};

inline constexpr const char* playerModuleEntryName = "ulixPlayerModuleEntries";

}  // namespace platform

extern "C" const platform::PlayerModuleEntries* ulixPlayerModuleEntries();
