#pragma once

#include "skin/Form.h"

// The about window: the program's name, its authors and their institution, a looping emblem
// clip, and an author's photograph when that author's name is clicked.
class TfrmAbout : public skin::Form {
 public:
  TfrmAbout(skin::Desktop& desktop, const skin::ResourceTable& resources);

  void FormCreate();
  void mpNotify();
  void Label3Click();
  void Label7Click();
  void ZClick();
  void sbCloseClick();

  skin::Control *Image1, *sbClose, *Image2, *Header, *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7,
      *Label8, *F, *Z, *mp, *Panel1;

 private:
  skin::HandlerTable handlers();
  void showCredits(const std::string& contentRoot);
  void showPhotograph(skin::Control& picture, const std::string& contentRoot, const std::string& name);
  void openEmblem(const std::string& contentRoot);
};

extern TfrmAbout* frmAbout;
