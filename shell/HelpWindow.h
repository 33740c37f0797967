#pragma once

#include "shell/ShellState.h"
#include "skin/Form.h"

class AboutWindow;

// The help window: the help page in an HTML view of its own, and the way to the about window.
class HelpWindow : public skin::Form {
 public:
  HelpWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, ShellState& state);

  // The about window is created after this one; main hands it over once it exists.
  void attachAboutWindow(AboutWindow& about) { about_ = &about; }

  void findHelpPage();
  void openHelpPage();
  void closeHelp();
  void zoomHelpPage(int steps);
  void openAbout();

 private:
  skin::HandlerTable handlers();

  ShellState& state_;
  AboutWindow* about_ = nullptr;
};
