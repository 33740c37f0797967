#include "shell/HelpWindow.h"

#include "platform/system/ProgramPath.h"
#include "shell/AboutWindow.h"
#include "skin/Error.h"
#include "skin/HtmlView.h"

HelpWindow::HelpWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, ShellState& state)
    : skin::Form(desktop), state_(state) {
  load(resources, "HelpWindow.layout", handlers());
}

skin::HandlerTable HelpWindow::handlers() {
  skin::HandlerTable table;
  table.add("findHelpPage", [this](const skin::Event&) { findHelpPage(); });
  table.add("openHelpPage", [this](const skin::Event&) { openHelpPage(); });
  table.add("grabWindow", [this](const skin::Event& e) { pressBackground(e); });
  table.add("dragWindow", [this](const skin::Event& e) { dragBackground(e); });
  table.add("closeHelp", [this](const skin::Event&) { closeHelp(); });
  table.add("openAbout", [this](const skin::Event&) { openAbout(); });
  table.add("zoomIn", [this](const skin::Event&) { zoomHelpPage(1); });
  table.add("zoomOut", [this](const skin::Event&) { zoomHelpPage(-1); });
  table.add("resetZoom", [this](const skin::Event&) { zoomHelpPage(0); });
  return table;
}

void HelpWindow::findHelpPage() {
  state_.contentRoot = platform::folderOf(platform::programPath());
  state_.helpPagePath = state_.contentRoot + "html/help.htm";
}

// Every showing opens the help page anew, wherever its links led last time.
void HelpWindow::openHelpPage() {
  skin::HtmlView* view = control("helpView").htmlView();
  if (!view) throw skin::Error("Окно помощи недоступно");
  view->Navigate(state_.helpPagePath);
}

// The text size is the lesson's: a change here shows there too.
void HelpWindow::zoomHelpPage(int steps) {
  if (skin::HtmlView* view = control("helpView").htmlView()) view->Zoom(steps);
}

void HelpWindow::closeHelp() { close(); }

// The help window's own modal showing stays open while the about window is shown.
void HelpWindow::openAbout() {
  hide();
  if (about_) about_->showModal();
}
