#pragma once

#include <string>

#include "shell/ShellState.h"
#include "skin/Form.h"
#include "skin/RoundButtons.h"

class HelpWindow;

// The tutorial shell's main window: the lesson view, the round buttons along the top, the
// two fold-out panels of topic buttons and the status line. Closing it ends the shell.
class MainWindow : public skin::Form {
 public:
  MainWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, ShellState& state);

  // The help window is created after this one; main hands it over once it exists.
  void attachHelpWindow(HelpWindow& help) { help_ = &help; }

  void startShell();
  void goBack();
  void goForward();
  void openHelp();
  void exitShell();
  void minimise();
  void toggleLeftPanel();
  void toggleRightPanel();
  void playHybridizationClip(int kind);
  void playPageClip();
  // A lesson's link to a clip of the course: the viewer plays it, started as for the panel's
  // clips, with the clip's path relative to the animation folder.
  void playCourseClip(const std::string& pathFromAnimation);
  void openValenceLesson();
  void startPromotion(const std::string& element);
  void toggleSelfTest();
  void pageCompleted();
  // Escape: the fold-out panels fold back in.
  void foldPanels();

 private:
  skin::HandlerTable handlers();
  skin::HtmlView& lessonView() const;
  void navigateTo(const std::string& pathBelowRoot);

  ShellState& state_;
  HelpWindow* help_ = nullptr;
  skin::RoundButtons buttons_;
};
