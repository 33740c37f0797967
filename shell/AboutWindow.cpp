#include "shell/AboutWindow.h"

#include "platform/system/ProgramPath.h"
#include "shell/Credits.h"
#include "shell/HelpWindow.h"
#include "skin/Error.h"
#include "skin/MediaControl.h"

AboutWindow::AboutWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, HelpWindow& help)
    : skin::Form(desktop), help_(help) {
  load(resources, "AboutWindow.layout", handlers());
}

skin::HandlerTable AboutWindow::handlers() {
  skin::HandlerTable table;
  table.add("showCreditsAndEmblem", [this](const skin::Event&) { showCreditsAndEmblem(); });
  table.add("grabWindow", [this](const skin::Event& e) { pressBackground(e); });
  table.add("dragWindow", [this](const skin::Event& e) { dragBackground(e); });
  table.add("replayEmblem", [this](const skin::Event&) { replayEmblem(); });
  table.add("resumeEmblem", [this](const skin::Event&) { resumeEmblem(); });
  table.add("showFirstAuthorPhoto", [this](const skin::Event&) { showFirstAuthorPhoto(); });
  table.add("showSecondAuthorPhoto", [this](const skin::Event&) { showSecondAuthorPhoto(); });
  table.add("showEmblem", [this](const skin::Event&) { showEmblem(); });
  table.add("closeAbout", [this](const skin::Event&) { closeAbout(); });
  return table;
}

void AboutWindow::showCreditsAndEmblem() {
  const std::string contentRoot = platform::folderOf(platform::programPath());
  showCredits(contentRoot);
  openEmblem(contentRoot);
}

// The emblem starts looping at once, while the window is still hidden; without a playable
// clip the panel shows its caption and nothing loops.
void AboutWindow::openEmblem(const std::string& contentRoot) {
  try {
    const skin::Control& player = control("emblemPlayer");
    skin::MediaControl* media = player.media();
    if (!media) throw skin::Error("Нет проигрывателя");
    media->setFileName(contentRoot + "emblema.avi");
    media->Open();
    if (const auto& area = player.displayArea()) media->DisplayRect(area->left, area->top, area->width, area->height);
    media->Notify(true);
    media->Play();
  } catch (const std::exception&) {
    desktop().showMessage({"Не найден файл Emblema.avi", "Open Error", skin::MessageButtons::OkCancel, skin::MessageIcon::None});
  }
}

// Whatever the outcome of the notice, the emblem plays on: Play at the end starts it again.
// While the window is hidden, no one sees the loop, so it waits at its end for the window to
// be shown instead of waking the shell every round.
void AboutWindow::replayEmblem() {
  if (!isShown()) {
    emblemWaiting_ = true;
    return;
  }
  if (skin::MediaControl* media = control("emblemPlayer").media()) media->Play();
}

void AboutWindow::resumeEmblem() {
  if (!emblemWaiting_) return;
  emblemWaiting_ = false;
  replayEmblem();
}

void AboutWindow::showCredits(const std::string& contentRoot) {
  const shell::Credits credits = shell::readCredits(contentRoot);
  const std::pair<const char*, const char*> labels[] = {
      {"first-author", "firstAuthorName"},   {"first-author-patronymic", "firstAuthorPatronymic"},
      {"second-author", "secondAuthorName"}, {"second-author-patronymic", "secondAuthorPatronymic"},
      {"institution", "institution"},        {"years", "years"}};
  for (const auto& [key, label] : labels)
    if (const auto found = credits.find(key); found != credits.end()) control(label).setCaption(found->second);
  if (const auto found = credits.find("first-author-photo"); found != credits.end())
    showPhotograph(control("firstAuthorPhoto"), contentRoot, found->second);
  if (const auto found = credits.find("second-author-photo"); found != credits.end())
    showPhotograph(control("secondAuthorPhoto"), contentRoot, found->second);
}

// A photograph that cannot be read leaves the silhouette in its place.
void AboutWindow::showPhotograph(skin::Control& picture, const std::string& contentRoot, const std::string& name) {
  if (auto photograph = shell::readPhotograph(contentRoot, name))
    picture.setPicture(keepPicture(contentRoot + name, std::move(*photograph)));
}

void AboutWindow::showInSquare(skin::Control& shown) {
  for (const char* name : {"emblemPanel", "firstAuthorPhoto", "secondAuthorPhoto"}) {
    skin::Control& candidate = control(name);
    candidate.setVisible(&candidate == &shown);
  }
}

void AboutWindow::showFirstAuthorPhoto() { showInSquare(control("firstAuthorPhoto")); }
void AboutWindow::showSecondAuthorPhoto() { showInSquare(control("secondAuthorPhoto")); }
void AboutWindow::showEmblem() { showInSquare(control("emblemPanel")); }

// Closing the about window brings the help window back, still modal over the main window.
void AboutWindow::closeAbout() {
  close();
  help_.show();
}
