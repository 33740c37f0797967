#pragma once

#include "platform/html/CourseView.h"
#include "platform/html/FindStrip.h"
#include "platform/html/PagePrinting.h"
#include "platform/html/PageZoom.h"
#include "platform/html/ReadAloud.h"
#include "skin/Control.h"
#include "skin/HtmlView.h"

namespace platform {

// The HTML view of a skinned window (the lesson view, the help view): a course view that
// raises the control's NavigateComplete2 when a document of the page or of one of its frames
// has finished loading, by which time its title is known, with the student's tools for the
// page (find, text size, printing) and the page's notices in the window's status line.
class WebEngineHtmlView : public CourseView, public skin::HtmlView {
 public:
  WebEngineHtmlView(skin::Control& control, CourseBrowser& browser, QWidget* parent);

  void Navigate(const std::string& path) override;
  void GoBack() override;
  void GoForward() override;
  void Refresh() override;
  std::u16string LocationName() const override;
  void OpenFind() override;
  void FindAgain(bool backwards) override;
  bool CloseFind() override;
  void Zoom(int steps) override;
  void Print() override;
  void SaveAsPdf() override;
  void ReadAloud() override;

  void frameLoaded() override;
  void namingForReaders() override;

 private:
  void navigateComplete();
  void titleSet();
  void askToClose();
  // The find strip, made on first use; none without a status line.
  FindStrip* findStrip();

  skin::Control& control_;
  skin::Control* statusLine_ = nullptr;
  // Owned by this view or by its window as Qt children.
  PageZoom* zoom_;
  PagePrinting* printing_;
  platform::ReadAloud* readAloud_;  // owned by this view as its Qt child
  FindStrip* findStrip_ = nullptr;
  // The title a self-test page gave itself, kept while its heading stands in for it.
  QString ownTitle_;
  bool titlingForReaders_ = false;
};

}  // namespace platform
