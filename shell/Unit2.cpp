#include "shell/Unit2.h"

#include "platform/system/ProgramPath.h"
#include "shell/About.h"
#include "shell/Unit1.h"
#include "skin/Error.h"
#include "skin/HtmlView.h"

TfrmHelp* frmHelp = nullptr;

TfrmHelp::TfrmHelp(skin::Desktop& desktop, const skin::ResourceTable& resources) : skin::Form(desktop) {
  load(resources, "frmHelp.layout", handlers());
  bindFields({{&fon2, "fon2"}, {&Image2, "Image2"}, {&Header, "Header"}, {&sbAbout, "sbAbout"},
              {&sbClose, "sbClose"}, {&wb, "wb"}});
}

skin::HandlerTable TfrmHelp::handlers() {
  skin::HandlerTable table;
  table.add("FormCreate", [this](const skin::Event&) { FormCreate(); });
  table.add("FormShow", [this](const skin::Event&) { FormShow(); });
  table.add("fon2MouseDown", [this](const skin::Event& e) { pressBackground(e); });
  table.add("fon2MouseMove", [this](const skin::Event& e) { dragBackground(e); });
  table.add("Image2Click", [this](const skin::Event&) { Image2Click(); });
  table.add("sbAboutClick", [this](const skin::Event&) { sbAboutClick(); });
  return table;
}

void TfrmHelp::FormCreate() {
  shape(skin::Region::roundedRectangle(2, 2, 410, 390, 50, 50));
  shapeControl(*wb, skin::Region::roundedRectangle(2, 2, wb->rect().width - 2, wb->rect().height - 2, 30, 30));
  shell::contentRoot = platform::folderOf(platform::programPath());
  shell::pagePath = shell::contentRoot + "html/help.htm";
}

// Every showing opens the help page anew, wherever its links led last time.
void TfrmHelp::FormShow() {
  if (!wb->htmlView()) throw skin::Error("Окно помощи недоступно");
  wb->htmlView()->Navigate(shell::pagePath);
}

void TfrmHelp::Image2Click() { close(); }

// The help window's own modal showing stays open while the about window is shown.
void TfrmHelp::sbAboutClick() {
  hide();
  frmAbout->showModal();
}
