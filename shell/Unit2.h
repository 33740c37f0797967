#pragma once

#include "skin/Form.h"

// The help window: the help page in an HTML view of its own, and the way to the about window.
class TfrmHelp : public skin::Form {
 public:
  TfrmHelp(skin::Desktop& desktop, const skin::ResourceTable& resources);

  void FormCreate();
  void FormShow();
  void Image2Click();
  void sbAboutClick();

  skin::Control *fon2, *Image2, *Header, *sbAbout, *sbClose, *wb;

 private:
  skin::HandlerTable handlers();
};

extern TfrmHelp* frmHelp;
