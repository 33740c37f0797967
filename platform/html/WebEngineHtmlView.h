#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/html/FindStrip.h"
#include "platform/html/PageZoom.h"
#include "platform/html/PagePrinting.h"
#include "skin/Control.h"
#include "skin/HtmlView.h"

namespace platform {

// The HTML view on Qt WebEngine. It raises the control's NavigateComplete2 when a document
// of the page or of one of its frames has finished loading, by which time its title is known.
class WebEngineHtmlView : public QWebEngineView, public skin::HtmlView {
 public:
  WebEngineHtmlView(skin::Control& control, QWebEngineProfile& profile, QWidget* parent);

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

 private:
  void navigateComplete();

  skin::Control& control_;
  // Owned by this view or by its window as Qt children; the find strip only with a status line.
  PageZoom* zoom_;
  PagePrinting* printing_;
  FindStrip* findStrip_ = nullptr;
};

}  // namespace platform
