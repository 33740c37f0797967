#pragma once

#include <QWebEngineView>

#include "platform/html/FindStrip.h"
#include "platform/html/LinkPolicy.h"
#include "platform/html/PagePrinting.h"
#include "platform/html/PageZoom.h"
#include "platform/html/RendererMemoryWatch.h"
#include "platform/html/StoppedPageNotice.h"
#include "skin/Control.h"
#include "skin/HtmlView.h"

namespace platform {

class CoursePage;

// The HTML view on Qt WebEngine. It raises the control's NavigateComplete2 when a document
// of the page or of one of its frames has finished loading, by which time its title is known.
// When the page's renderer is ended or crashes, a notice covers the view until the next
// navigation, which loads again.
class WebEngineHtmlView : public QWebEngineView, public skin::HtmlView {
 public:
  WebEngineHtmlView(skin::Control& control, QWebEngineProfile& profile, LinkPolicy& links, QWidget* parent);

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

  // Raised for a document loaded in a frame, which the engine reports to nobody else.
  void frameLoaded();

 protected:
  // A press or key in the view's input widgets is the student acting.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void navigateComplete();
  void rendererEnded(QWebEnginePage::RenderProcessTerminationStatus status);
  // Before a navigation: the page's dialogs are over, and the notice of a stopped page goes
  // (the navigation starts a new renderer).
  void leavePage();

  skin::Control& control_;
  // Owned by this view or by its window as Qt children; the find strip only with a status line.
  PageZoom* zoom_;
  PagePrinting* printing_;
  FindStrip* findStrip_ = nullptr;
  StoppedPageNotice notice_;
  CoursePage* page_ = nullptr;        // owned by this view
  RendererMemoryWatch* memoryWatch_;  // owned by the page
};

}  // namespace platform
