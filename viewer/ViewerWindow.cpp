#include "viewer/ViewerWindow.h"

#include "platform/system/ProgramPath.h"
#include "skin/Error.h"
#include "skin/MediaControl.h"
#include "viewer/ClipChoice.h"
#include "viewer/ContentLocation.h"
#include "viewer/RegistryStore.h"

using namespace viewer;

ViewerWindow::ViewerWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, std::string clipArgument)
    : skin::Form(desktop), clipArgument_(std::move(clipArgument)), viewerState_(ContentLocation::normalState) {
  for (const char* button : {"playButton", "stopButton", "pauseButton"}) buttons_.addPair(std::string(button) + "Lit", button);
  load(resources, "ViewerWindow.layout", handlers(), skin::PictureDecoding::Ahead);
  buttons_.attach(*this, nullptr);
}

skin::HandlerTable ViewerWindow::handlers() {
  skin::HandlerTable table;
  buttons_.registerHandlers(table);
  table.add("openClip", [this](const skin::Event&) { openClip(); });
  table.add("releasePageCell", [this](const skin::Event&) { releasePageCell(); });
  table.add("grabWindow", [this](const skin::Event& e) { pressBackground(e); });
  // Over the background the pointer is outside every round button.
  table.add("dimButtonsAndDrag", [this](const skin::Event& e) {
    buttons_.reset();
    dragBackground(e);
  });
  table.add("play", [this](const skin::Event&) { play(); });
  table.add("pause", [this](const skin::Event&) { pause(); });
  table.add("stop", [this](const skin::Event&) { stop(); });
  table.add("togglePlayback", [this](const skin::Event&) { togglePlayback(); });
  table.add("playFromStart", [this](const skin::Event&) { playFromStart(); });
  table.add("minimise", [this](const skin::Event&) { desktop().minimiseApplication(); });
  table.add("closeViewer", [this](const skin::Event&) { closeViewer(); });
  return table;
}

skin::MediaControl& ViewerWindow::media() const {
  skin::MediaControl* media = control("player").media();
  if (!media) throw skin::Error("No MCI device open");
  return *media;
}

// Finds where the clips lie (asking for the disc when they are on it), chooses the clip and
// opens it into the video panel, ready to play.
void ViewerWindow::openClip() {
  const std::string variant = readInstallationVariant(RegistryStore(RegistryStore::defaultPath()));
  ContentLocation location(
      [this] {
        return desktop().showMessage({"Вставьте в CD-ROM диск \"Вельмора\" и нажмите OK", "Вставьте диск.",
                                      skin::MessageButtons::OkCancel, skin::MessageIcon::None}) ==
               skin::MessageResult::Ok;
      },
      currentMounts, presentOpticalDevices);
  location.locate(variant, platform::programPath());
  contentRoot_ = location.contentRoot();
  viewerState_ = location.state();
  if (viewerState_ == ContentLocation::noFileState) enterNoFileState();

  const std::string clip = clipOrFallback(chooseClip(), location.fallbackRoot());
  if (clip.empty()) return;  // no cell: the viewer is ending
  if (viewerState_ == ContentLocation::noFileState) return;
  media().setFileName(clip);
  media().Open();
  media().Notify(true);
}

void ViewerWindow::enterNoFileState() {
  control("noFileNotice").setVisible(true);
  for (const char* button : {"playButton", "stopButton", "pauseButton"}) control(button).setEnabled(false);
}

// The clip named on the command line, or the one of the page the shell shows now. Without
// the shell's cell the viewer has nothing to show: it says so and ends.
std::string ViewerWindow::chooseClip() {
  if (!clipArgument_.empty()) return clipFromArgument(contentRoot_, clipArgument_);
  pageCell_ = platform::SharedPageCell::open();
  if (!pageCell_) {
    desktop().showMessage({"MapFileError", desktop().applicationTitle(), skin::MessageButtons::Ok, skin::MessageIcon::None});
    close();
    return {};
  }
  return clipOfPage(contentRoot_, pageCell_->read());
}

void ViewerWindow::releasePageCell() { pageCell_.reset(); }

void ViewerWindow::play() { media().Play(); }
void ViewerWindow::pause() { media().Pause(); }
// Without a clip the buttons are disabled; the keys are held with them.
void ViewerWindow::stop() {
  if (viewerState_ != ContentLocation::noFileState) media().Stop();
}
void ViewerWindow::closeViewer() { close(); }

// A paused clip resumes through Pause, as the pause button resumes it.
void ViewerWindow::togglePlayback() {
  if (viewerState_ == ContentLocation::noFileState) return;
  if (media().Playing()) media().Pause();
  else play();
}

// Opening the clip again puts it at its start.
void ViewerWindow::playFromStart() {
  if (viewerState_ == ContentLocation::noFileState) return;
  media().Open();
  media().Notify(true);
  media().Play();
}
