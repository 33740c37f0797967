#include "shell/Unit1.h"

#include "platform/system/ProgramLauncher.h"
#include "platform/system/ProgramPath.h"
#include "shell/PageTitle.h"
#include "shell/Unit2.h"
#include "skin/Error.h"
#include "skin/HtmlView.h"

TfrmMain* frmMain = nullptr;

namespace shell {
std::string contentRoot;
std::string pagePath;
std::uint8_t leftPanelFlag = 1;
std::uint8_t rightPanelFlag = 1;
std::uint8_t testFlag = 0;
std::unique_ptr<platform::SharedPageCell> pageCell;
}  // namespace shell

using namespace shell;

TfrmMain::TfrmMain(skin::Desktop& desktop, const skin::ResourceTable& resources) : skin::Form(desktop) {
  // The eleven round buttons, in the order the background's reset shows their unlit faces.
  for (const auto& [lit, unlit] : {std::pair{"i1", "ii1"}, {"i2", "ii2"}, {"i3", "ii3"}, {"i4", "ii4"},
                                   {"l1", "li1"}, {"l2", "li2"}, {"l3", "li3"}, {"l4", "li4"},
                                   {"r1", "ri1"}, {"r2", "ri2"}, {"r3", "ri3"}})
    buttons_.addPair(lit, unlit);
  load(resources, "frmMain.layout", handlers());
  bindControls();
  buttons_.attach(*this, lblStatus);
}

skin::HandlerTable TfrmMain::handlers() {
  skin::HandlerTable table;
  buttons_.registerHandlers(table);
  table.add("FormCreate", [this](const skin::Event&) { FormCreate(); });
  table.add("fonMouseDown", [this](const skin::Event& e) { fonMouseDown(e); });
  table.add("fonMouseMove", [this](const skin::Event& e) { fonMouseMove(e); });
  table.add("LdotsMouseMove", [this](const skin::Event&) { hintMouseMove(*Ldots); });
  table.add("RdotsMouseMove", [this](const skin::Event&) { hintMouseMove(*Rdots); });
  table.add("minMouseMove", [this](const skin::Event&) { hintMouseMove(*min); });
  table.add("exitMouseMove", [this](const skin::Event&) { hintMouseMove(*exit); });
  table.add("i1Click", [this](const skin::Event&) { i1Click(); });
  table.add("i2Click", [this](const skin::Event&) { i2Click(); });
  table.add("i3Click", [this](const skin::Event&) { i3Click(); });
  table.add("i4Click", [this](const skin::Event&) { i4Click(); });
  table.add("minClick", [this](const skin::Event&) { minClick(); });
  table.add("exitClick", [this](const skin::Event&) { exitClick(); });
  table.add("LdotsClick", [this](const skin::Event&) { LdotsClick(); });
  table.add("RdotsClick", [this](const skin::Event&) { RdotsClick(); });
  table.add("l1Click", [this](const skin::Event&) { l1Click(); });
  table.add("l2Click", [this](const skin::Event&) { l2Click(); });
  table.add("l3Click", [this](const skin::Event&) { l3Click(); });
  table.add("l4Click", [this](const skin::Event&) { l4Click(); });
  table.add("r1Click", [this](const skin::Event&) { r1Click(); });
  table.add("r2Click", [this](const skin::Event&) { r2Click(); });
  table.add("r3Click", [this](const skin::Event&) { r3Click(); });
  table.add("wbNavigateComplete2", [this](const skin::Event&) { wbNavigateComplete2(); });
  return table;
}

void TfrmMain::bindControls() {
  bindFields({{&fon, "fon"},     {&i1, "i1"},       {&i2, "i2"},       {&i3, "i3"},       {&i4, "i4"},
              {&ii1, "ii1"},     {&ii2, "ii2"},     {&ii3, "ii3"},     {&ii4, "ii4"},     {&Header, "Header"},
              {&min, "min"},     {&exit, "exit"},   {&pnlL, "pnlL"},   {&pnlR, "pnlR"},   {&l1, "l1"},
              {&l2, "l2"},       {&l3, "l3"},       {&l4, "l4"},       {&li1, "li1"},     {&li2, "li2"},
              {&li3, "li3"},     {&li4, "li4"},     {&Ldots, "Ldots"}, {&r1, "r1"},       {&r2, "r2"},
              {&r3, "r3"},       {&ri1, "ri1"},     {&ri2, "ri2"},     {&ri3, "ri3"},     {&Rdots, "Rdots"},
              {&lblStatus, "lblStatus"}, {&wb, "wb"}, {&Image1, "Image1"}});
}

skin::HtmlView& TfrmMain::view() const {
  if (!wb->htmlView()) throw skin::Error("Окно просмотра уроков недоступно");
  return *wb->htmlView();
}

void TfrmMain::FormCreate() {
  shape(skin::Region::roundedRectangle(2, 1, 542, 550, 50, 50));
  shapeControl(*pnlL, skin::Region::roundedRectangle(0, 0, 50, 200, 50, 50));
  shapeControl(*pnlR, skin::Region::roundedRectangle(0, 0, 50, 150, 50, 50));
  shapeControl(*wb, skin::Region::rectangle(2, 2, 480, 399));
  pnlL->setVisible(false);
  pnlR->setVisible(false);
  leftPanelFlag = 1;
  rightPanelFlag = 1;
  testFlag = 0;
  contentRoot = platform::folderOf(platform::programPath());
  pagePath = contentRoot + "html/001f.htm";
  pageCell = platform::SharedPageCell::create();
  if (!pageCell) desktop().showMessage({"MapFileError", desktop().applicationTitle(), skin::MessageButtons::Ok, skin::MessageIcon::None});
  view().Navigate(pagePath);
}

void TfrmMain::fonMouseDown(const skin::Event& event) { pressBackground(event); }

void TfrmMain::fonMouseMove(const skin::Event& event) {
  buttons_.reset();
  dragBackground(event);
}

void TfrmMain::hintMouseMove(const skin::Control& hotspot) { buttons_.writeHint(hotspot); }

// Back and forward are held during the self-test; a step the history lacks is ignored.
void TfrmMain::i1Click() {
  if (testFlag) return;
  try {
    view().GoBack();
  } catch (const std::exception&) {
  }
}

void TfrmMain::i2Click() {
  if (testFlag) return;
  try {
    view().GoForward();
  } catch (const std::exception&) {
  }
}

void TfrmMain::i3Click() {
  ii3->setVisible(true);
  frmHelp->showModal();
}

void TfrmMain::i4Click() { close(); }

void TfrmMain::minClick() { desktop().minimiseApplication(); }

void TfrmMain::exitClick() { close(); }

void TfrmMain::LdotsClick() {
  if (leftPanelFlag == 1) {
    leftPanelFlag = 0;
    pnlL->setVisible(true);
  } else {
    leftPanelFlag = 1;
    pnlL->setVisible(false);
  }
}

void TfrmMain::RdotsClick() {
  if (rightPanelFlag == 1) {
    rightPanelFlag = 0;
    pnlR->setVisible(true);
  } else {
    rightPanelFlag = 1;
    pnlR->setVisible(false);
  }
}

// A missing viewer or demonstration shows nothing: the shell's state does not change.
void TfrmMain::startVideo(skin::Control& unlit, const std::string& clip) {
  unlit.setVisible(true);
  platform::startProgram("viewer", clip);
}

void TfrmMain::l1Click() { startVideo(*li1, "sp1.avi"); }
void TfrmMain::l2Click() { startVideo(*li2, "sp2.avi"); }
void TfrmMain::l3Click() { startVideo(*li3, "sp3.avi"); }

void TfrmMain::l4Click() {
  li4->setVisible(true);
  view().Navigate(contentRoot + "html/009f.htm");
}

void TfrmMain::r1Click() { platform::startProgram("q7", "s_"); }
void TfrmMain::r2Click() { platform::startProgram("q7", "cl"); }

// Enters the self-test from a lesson, or leaves it for the start page.
void TfrmMain::r3Click() {
  ri3->setVisible(true);
  pnlR->setVisible(false);
  view().Refresh();
  try {
    if (testFlag == 1) {
      view().Navigate(contentRoot + "html/001f.htm");
      testFlag = 0;
    } else {
      view().Navigate(contentRoot + "test/000.htm");
    }
  } catch (const std::exception&) {
    view().Navigate(contentRoot + "test/000.htm");
  }
}

// Publishes the number of the lesson page now shown, and notes whether it is the self-test.
void TfrmMain::wbNavigateComplete2() {
  const PageTitle title = classifyTitle(view().LocationName());
  if (title.isTest) {
    testFlag = 1;
    return;
  }
  if (title.number && pageCell) pageCell->write(*title.number);
  testFlag = 0;
}
