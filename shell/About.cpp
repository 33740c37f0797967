#include "shell/About.h"

#include "platform/system/ProgramPath.h"
#include "shell/Credits.h"
#include "shell/Unit2.h"
#include "skin/Error.h"
#include "skin/MediaControl.h"

TfrmAbout* frmAbout = nullptr;

TfrmAbout::TfrmAbout(skin::Desktop& desktop, const skin::ResourceTable& resources) : skin::Form(desktop) {
  load(resources, "frmAbout.layout", handlers());
  bindFields({{&Image1, "Image1"}, {&sbClose, "sbClose"}, {&Image2, "Image2"}, {&Header, "Header"},
              {&Label1, "Label1"}, {&Label2, "Label2"},   {&Label3, "Label3"}, {&Label4, "Label4"},
              {&Label5, "Label5"}, {&Label6, "Label6"},   {&Label7, "Label7"}, {&Label8, "Label8"},
              {&F, "F"},           {&Z, "Z"},             {&mp, "mp"},         {&Panel1, "Panel1"}});
}

skin::HandlerTable TfrmAbout::handlers() {
  skin::HandlerTable table;
  table.add("FormCreate", [this](const skin::Event&) { FormCreate(); });
  table.add("Image1MouseDown", [this](const skin::Event& e) { pressBackground(e); });
  table.add("Image1MouseMove", [this](const skin::Event& e) { dragBackground(e); });
  table.add("mpNotify", [this](const skin::Event&) { mpNotify(); });
  for (const char* label : {"Label3Click", "Label4Click"}) table.add(label, [this](const skin::Event&) { Label3Click(); });
  for (const char* label : {"Label7Click", "Label8Click"}) table.add(label, [this](const skin::Event&) { Label7Click(); });
  for (const char* photo : {"ZClick", "FClick"}) table.add(photo, [this](const skin::Event&) { ZClick(); });
  for (const char* close : {"sbCloseClick", "Image2Click"}) table.add(close, [this](const skin::Event&) { sbCloseClick(); });
  return table;
}

void TfrmAbout::FormCreate() {
  shape(skin::Region::roundedRectangle(2, 2, clientSize().width - 2, clientSize().height - 2, 30, 30));
  const std::string contentRoot = platform::folderOf(platform::programPath());
  showCredits(contentRoot);
  openEmblem(contentRoot);
}

// The emblem starts looping at once, while the window is still hidden; without a playable
// clip the panel shows its caption and nothing loops.
void TfrmAbout::openEmblem(const std::string& contentRoot) {
  try {
    if (!mp->media()) throw skin::Error("Нет проигрывателя");
    skin::MediaControl& media = *mp->media();
    media.setFileName(contentRoot + "emblema.avi");
    media.Open();
    media.DisplayRect(0, 0, 75, 75);
    media.Notify(true);
    media.Play();
  } catch (const std::exception&) {
    desktop().showMessage({"Не найден файл Emblema.avi", "Open Error", skin::MessageButtons::OkCancel, skin::MessageIcon::None});
  }
}

// Whatever the outcome of the notice, the emblem plays on: Play at the end starts it again.
void TfrmAbout::mpNotify() {
  if (mp->media()) mp->media()->Play();
}

void TfrmAbout::showCredits(const std::string& contentRoot) {
  const shell::Credits credits = shell::readCredits(contentRoot);
  const std::pair<const char*, skin::Control*> labels[] = {
      {"first-author", Label3},  {"first-author-patronymic", Label4},  {"second-author", Label7},
      {"second-author-patronymic", Label8}, {"institution", Label5}, {"years", Label6}};
  for (const auto& [key, label] : labels)
    if (const auto found = credits.find(key); found != credits.end()) label->setCaption(found->second);
  if (const auto found = credits.find("first-author-photo"); found != credits.end()) showPhotograph(*Z, contentRoot, found->second);
  if (const auto found = credits.find("second-author-photo"); found != credits.end()) showPhotograph(*F, contentRoot, found->second);
}

// A photograph that cannot be read leaves the silhouette in its place.
void TfrmAbout::showPhotograph(skin::Control& picture, const std::string& contentRoot, const std::string& name) {
  if (auto photograph = shell::readPhotograph(contentRoot, name))
    picture.setPicture(keepPicture(contentRoot + name, std::move(*photograph)));
}

void TfrmAbout::Label3Click() {
  Panel1->setVisible(false);
  Z->setVisible(true);
  F->setVisible(false);
}

void TfrmAbout::Label7Click() {
  Panel1->setVisible(false);
  Z->setVisible(false);
  F->setVisible(true);
}

void TfrmAbout::ZClick() {
  Panel1->setVisible(true);
  Z->setVisible(false);
  F->setVisible(false);
}

// Closing the about window brings the help window back, still modal over the main window.
void TfrmAbout::sbCloseClick() {
  close();
  frmHelp->show();
}
