#pragma once

#include "skin/Form.h"

// The about window: the program's name, its authors and the looping emblem.
class TfrmAbout : public skin::Form {
 public:
  TfrmAbout(skin::Desktop& desktop, const skin::ResourceTable& resources);

  void FormCreate();
  void Image2Click();

  skin::Control *Image1, *Image2, *Header;

 private:
  skin::HandlerTable handlers();
};

extern TfrmAbout* frmAbout;
