#include "shell/MainWindow.h"

#include "platform/system/ProgramLauncher.h"
#include "platform/system/ProgramPath.h"
#include "shell/HelpWindow.h"
#include "shell/PageTitle.h"
#include "skin/Error.h"
#include "skin/HtmlView.h"

MainWindow::MainWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, ShellState& state)
    : skin::Form(desktop), state_(state) {
  // The eleven round buttons, in the order the background's reset shows their unlit faces.
  for (const char* button : {"backButton", "forwardButton", "helpButton", "exitButton", "sp1Button", "sp2Button",
                             "sp3Button", "valenceButton", "sulfurButton", "chlorineButton", "selfTestButton"})
    buttons_.addPair(std::string(button) + "Lit", button);
  load(resources, "MainWindow.layout", handlers(), skin::PictureDecoding::Ahead);
  buttons_.attach(*this, &control("statusLine"));
}

skin::HandlerTable MainWindow::handlers() {
  skin::HandlerTable table;
  buttons_.registerHandlers(table);
  table.add("startShell", [this](const skin::Event&) { startShell(); });
  table.add("grabWindow", [this](const skin::Event& e) { pressBackground(e); });
  // Over the background the pointer is outside every round button.
  table.add("dimButtonsAndDrag", [this](const skin::Event& e) {
    buttons_.reset();
    dragBackground(e);
  });
  table.add("showHint", [this](const skin::Event& e) { buttons_.writeHint(*e.source); });
  table.add("goBack", [this](const skin::Event&) { goBack(); });
  table.add("goForward", [this](const skin::Event&) { goForward(); });
  table.add("openHelp", [this](const skin::Event&) { openHelp(); });
  table.add("exitShell", [this](const skin::Event&) { exitShell(); });
  table.add("minimise", [this](const skin::Event&) { minimise(); });
  table.add("toggleLeftPanel", [this](const skin::Event&) { toggleLeftPanel(); });
  table.add("toggleRightPanel", [this](const skin::Event&) { toggleRightPanel(); });
  table.add("playSp1Clip", [this](const skin::Event&) { playHybridizationClip(1); });
  table.add("playSp2Clip", [this](const skin::Event&) { playHybridizationClip(2); });
  table.add("playSp3Clip", [this](const skin::Event&) { playHybridizationClip(3); });
  table.add("openValenceLesson", [this](const skin::Event&) { openValenceLesson(); });
  table.add("promoteSulfur", [this](const skin::Event&) { startPromotion("s_"); });
  table.add("promoteChlorine", [this](const skin::Event&) { startPromotion("cl"); });
  table.add("toggleSelfTest", [this](const skin::Event&) { toggleSelfTest(); });
  table.add("pageCompleted", [this](const skin::Event&) { pageCompleted(); });
  // Escape closes the find strip when it is open, wherever the focus is; else folds the panels.
  table.add("foldPanels", [this](const skin::Event&) {
    if (!lessonView().CloseFind()) foldPanels();
  });
  table.add("findInPage", [this](const skin::Event&) { lessonView().OpenFind(); });
  table.add("findNext", [this](const skin::Event&) { lessonView().FindAgain(false); });
  table.add("findPrevious", [this](const skin::Event&) { lessonView().FindAgain(true); });
  table.add("zoomIn", [this](const skin::Event&) { lessonView().Zoom(1); });
  table.add("zoomOut", [this](const skin::Event&) { lessonView().Zoom(-1); });
  table.add("resetZoom", [this](const skin::Event&) { lessonView().Zoom(0); });
  table.add("printPage", [this](const skin::Event&) { lessonView().Print(); });
  table.add("savePageAsPdf", [this](const skin::Event&) { lessonView().SaveAsPdf(); });
  table.add("readAloud", [this](const skin::Event&) { lessonView().ReadAloud(); });
  return table;
}

skin::HtmlView& MainWindow::lessonView() const {
  skin::HtmlView* view = control("lessonView").htmlView();
  if (!view) throw skin::Error("Окно просмотра уроков недоступно");
  return *view;
}

void MainWindow::navigateTo(const std::string& pathBelowRoot) { lessonView().Navigate(state_.contentRoot + pathBelowRoot); }

// Both panels start folded in; the shared page cell is created before the start page opens,
// so that its completion is already published.
void MainWindow::startShell() {
  control("leftPanel").setVisible(false);
  control("rightPanel").setVisible(false);
  state_.leftPanelOpen = false;
  state_.rightPanelOpen = false;
  state_.selfTestShown = false;
  state_.contentRoot = platform::folderOf(platform::programPath());
  state_.pageCell = platform::SharedPageCell::create();
  if (!state_.pageCell)
    desktop().showMessage({"MapFileError", desktop().applicationTitle(), skin::MessageButtons::Ok, skin::MessageIcon::None});
  navigateTo("html/001f.htm");
}

// Back and forward are held during the self-test; a step the history lacks is ignored.
void MainWindow::goBack() {
  if (state_.selfTestShown) return;
  try {
    lessonView().GoBack();
  } catch (const std::exception&) {
  }
}

void MainWindow::goForward() {
  if (state_.selfTestShown) return;
  try {
    lessonView().GoForward();
  } catch (const std::exception&) {
  }
}

void MainWindow::openHelp() {
  control("helpButton").setVisible(true);
  if (help_) help_->showModal();
}

void MainWindow::exitShell() { close(); }

void MainWindow::minimise() { desktop().minimiseApplication(); }

void MainWindow::foldPanels() {
  if (state_.leftPanelOpen) toggleLeftPanel();
  if (state_.rightPanelOpen) toggleRightPanel();
}

void MainWindow::toggleLeftPanel() {
  state_.leftPanelOpen = !state_.leftPanelOpen;
  control("leftPanel").setVisible(state_.leftPanelOpen);
}

void MainWindow::toggleRightPanel() {
  state_.rightPanelOpen = !state_.rightPanelOpen;
  control("rightPanel").setVisible(state_.rightPanelOpen);
}

// Starts the viewer with sp1.avi, sp2.avi or sp3.avi. A missing viewer shows nothing: the
// shell's state does not change.
void MainWindow::playHybridizationClip(int kind) {
  const std::string number = std::to_string(kind);
  control("sp" + number + "Button").setVisible(true);
  platform::startProgram("viewer", "sp" + number + ".avi");
}

// Starts the viewer without a clip name, as a lesson's link to its clip asks: the viewer then
// plays the clip of the page the lesson view shows.
void MainWindow::playPageClip() { platform::startProgram("viewer"); }

void MainWindow::playCourseClip(const std::string& pathFromAnimation) {
  platform::startProgram("viewer", pathFromAnimation);
}

void MainWindow::openValenceLesson() {
  control("valenceButton").setVisible(true);
  navigateTo("html/009f.htm");
}

// The promotion demonstration, "s_" for sulfur or "cl" for chlorine.
void MainWindow::startPromotion(const std::string& element) { platform::startProgram("q7", element); }

// Enters the self-test from a lesson, or leaves it for the start page. The panel folds in
// with the button that had the focus, which passes to the page: there the test's first Tab
// reaches «Начать самопроверку», as when the test is entered by its link.
void MainWindow::toggleSelfTest() {
  control("selfTestButton").setVisible(true);
  control("rightPanel").setVisible(false);
  lessonView().Refresh();
  try {
    if (state_.selfTestShown) {
      navigateTo("html/001f.htm");
      state_.selfTestShown = false;
    } else {
      navigateTo("test/000.htm");
    }
  } catch (const std::exception&) {
    navigateTo("test/000.htm");
  }
  focus().focus(&control("lessonView"));
}

// Publishes the number of the lesson page now shown, and notes whether it is the self-test.
void MainWindow::pageCompleted() {
  const shell::PageTitle title = shell::classifyTitle(lessonView().LocationName());
  if (title.isTest) {
    state_.selfTestShown = true;
    return;
  }
  if (title.number && state_.pageCell) state_.pageCell->write(*title.number);
  state_.selfTestShown = false;
}
