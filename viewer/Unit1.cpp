#include "viewer/Unit1.h"

#include "platform/system/ProgramPath.h"
#include "skin/Error.h"
#include "skin/MediaControl.h"
#include "viewer/ClipChoice.h"
#include "viewer/ContentLocation.h"
#include "viewer/RegistryStore.h"

TfrmView* frmView = nullptr;

namespace viewer {
std::string commandLineArgument;
std::string contentRoot;
std::int32_t viewerState = ContentLocation::normalState;
std::unique_ptr<platform::SharedPageCell> pageCell;
}  // namespace viewer

using namespace viewer;

TfrmView::TfrmView(skin::Desktop& desktop, const skin::ResourceTable& resources) : skin::Form(desktop) {
  buttons_.addPair("i1", "ii1");
  buttons_.addPair("i2", "ii2");
  buttons_.addPair("i3", "ii3");
  load(resources, "frmView.layout", handlers());
  bindFields({{&fon, "fon"}, {&i1, "i1"}, {&ii1, "ii1"}, {&i3, "i3"}, {&ii3, "ii3"}, {&i2, "i2"}, {&ii2, "ii2"},
              {&min, "min"}, {&cls, "cls"}, {&Label1, "Label1"}, {&Panel1, "Panel1"}, {&lblNoFile, "lblNoFile"},
              {&mp, "mp"}});
  buttons_.attach(*this, nullptr);
}

skin::HandlerTable TfrmView::handlers() {
  skin::HandlerTable table;
  buttons_.registerHandlers(table);
  table.add("FormCreate", [this](const skin::Event&) { FormCreate(); });
  table.add("FormDestroy", [this](const skin::Event&) { FormDestroy(); });
  table.add("fonMouseDown", [this](const skin::Event& e) { pressBackground(e); });
  table.add("fonMouseMove", [this](const skin::Event& e) { fonMouseMove(e); });
  table.add("i1Click", [this](const skin::Event&) { i1Click(); });
  table.add("i2Click", [this](const skin::Event&) { i2Click(); });
  table.add("i3Click", [this](const skin::Event&) { i3Click(); });
  table.add("minClick", [this](const skin::Event&) { desktop().minimiseApplication(); });
  table.add("clsClick", [this](const skin::Event&) { clsClick(); });
  return table;
}

skin::MediaControl& TfrmView::media() const {
  if (!mp->media()) throw skin::Error("No MCI device open");
  return *mp->media();
}

void TfrmView::FormCreate() {
  shape(skin::Region::roundedRectangle(1, 1, 640, 523, 50, 50));
  shapeControl(*Panel1, skin::Region::roundedRectangle(3, 3, 598, 398, 30, 30));

  const std::string variant = readInstallationVariant(RegistryStore(RegistryStore::defaultPath()));
  ContentLocation location(
      [this] {
        return desktop().showMessage({"Вставьте в CD-ROM диск \"Вельмора\" и нажмите OK", "Вставьте диск.",
                                      skin::MessageButtons::OkCancel, skin::MessageIcon::None}) ==
               skin::MessageResult::Ok;
      },
      currentMounts, presentOpticalDevices);
  location.locate(variant, platform::programPath());
  contentRoot = location.contentRoot();
  viewerState = location.state();
  if (viewerState == ContentLocation::noFileState) enterNoFileState();

  const std::string clip = clipOrFallback(chooseClip(), location.fallbackRoot());
  if (clip.empty()) return;  // no cell: the viewer is ending
  if (viewerState == ContentLocation::noFileState) return;
  media().setFileName(clip);
  media().Open();
  media().Notify(true);
}

void TfrmView::enterNoFileState() {
  lblNoFile->setVisible(true);
  ii1->setEnabled(false);
  ii2->setEnabled(false);
  ii3->setEnabled(false);
}

// The clip named on the command line, or the one of the page the shell shows now. Without
// the shell's cell the viewer has nothing to show: it says so and ends.
std::string TfrmView::chooseClip() {
  if (!commandLineArgument.empty()) return clipFromArgument(contentRoot, commandLineArgument);
  pageCell = platform::SharedPageCell::open();
  if (!pageCell) {
    desktop().showMessage({"MapFileError", desktop().applicationTitle(), skin::MessageButtons::Ok, skin::MessageIcon::None});
    close();
    return {};
  }
  return clipOfPage(contentRoot, pageCell->read());
}

void TfrmView::FormDestroy() { pageCell.reset(); }

void TfrmView::fonMouseMove(const skin::Event& event) {
  buttons_.reset();
  dragBackground(event);
}

void TfrmView::i1Click() { media().Play(); }
void TfrmView::i3Click() { media().Pause(); }
void TfrmView::i2Click() { media().Stop(); }
void TfrmView::clsClick() { close(); }
