#include "shell/About.h"

#include "shell/Unit2.h"

TfrmAbout* frmAbout = nullptr;

TfrmAbout::TfrmAbout(skin::Desktop& desktop, const skin::ResourceTable& resources) : skin::Form(desktop) {
  load(resources, "frmAbout.layout", handlers());
  Image1 = &control("Image1");
  Image2 = &control("Image2");
  Header = &control("Header");
}

skin::HandlerTable TfrmAbout::handlers() {
  skin::HandlerTable table;
  table.add("FormCreate", [this](const skin::Event&) { FormCreate(); });
  table.add("Image1MouseDown", [this](const skin::Event& e) { pressBackground(e); });
  table.add("Image1MouseMove", [this](const skin::Event& e) { dragBackground(e); });
  table.add("Image2Click", [this](const skin::Event&) { Image2Click(); });
  return table;
}

void TfrmAbout::FormCreate() {
  shape(skin::Region::roundedRectangle(2, 2, clientSize().width - 2, clientSize().height - 2, 30, 30));
}

// Closing the about window brings the help window back, still modal over the main window.
void TfrmAbout::Image2Click() {
  close();
  frmHelp->show();
}
