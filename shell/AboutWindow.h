#pragma once

#include <string>

#include "skin/Form.h"

class HelpWindow;

// The about window: the program's name, its authors and their institution, a looping emblem
// clip, and an author's photograph when that author's name is clicked.
class AboutWindow : public skin::Form {
 public:
  AboutWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, HelpWindow& help);

  void showCreditsAndEmblem();
  void replayEmblem();
  void resumeEmblem();
  void showFirstAuthorPhoto();
  void showSecondAuthorPhoto();
  void showEmblem();
  void closeAbout();

 private:
  skin::HandlerTable handlers();
  void showCredits(const std::string& contentRoot);
  void showPhotograph(skin::Control& picture, const std::string& contentRoot, const std::string& name);
  void openEmblem(const std::string& contentRoot);
  // Shows one of the three things the picture square can hold.
  void showInSquare(skin::Control& shown);

  HelpWindow& help_;
  bool emblemWaiting_ = false;  // the loop ended while the window was hidden
};
