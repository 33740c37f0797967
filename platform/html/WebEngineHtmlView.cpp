#include "platform/html/WebEngineHtmlView.h"

#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "platform/html/CourseScheme.h"
#include "platform/html/PageBackspace.h"
#include "skin/Error.h"
#include "skin/Form.h"

namespace platform {

namespace {

// The marker a frame's script writes to the console when its document has loaded.
const QString frameLoadedMarker = QStringLiteral("\x01ulix-frame-loaded");

class CoursePage : public QWebEnginePage {
 public:
  CoursePage(QWebEngineProfile& profile, WebEngineHtmlView& view) : QWebEnginePage(&profile, &view), view_(view) {}

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    if (message == frameLoadedMarker) view_.frameLoaded();
  }

 private:
  WebEngineHtmlView& view_;
};

QWebEngineScript frameLoadScript() {
  QWebEngineScript script;
  script.setName(QStringLiteral("ulix-frame-loaded"));
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(QStringLiteral("if (window !== window.top) console.log('\\x01ulix-frame-loaded');"));
  return script;
}

}  // namespace

WebEngineHtmlView::WebEngineHtmlView(skin::Control& control, QWebEngineProfile& profile, QWidget* parent)
    : QWebEngineView(parent), control_(control) {
  auto* page = new CoursePage(profile, *this);  // owned by this view as its Qt child
  page->scripts().insert(frameLoadScript());
  setPage(page);
  setContextMenuPolicy(Qt::NoContextMenu);
  connect(page, &QWebEnginePage::loadFinished, this, [this](bool) { navigateComplete(); });
  control_.attachHtmlView(this);
  skin::Control* statusLine = control.statusLine().empty() ? nullptr : &control.form().control(control.statusLine());
  zoom_ = new PageZoom(*this, statusLine);
  new PageBackspace(*this);  // owned by this view as its Qt child
  printing_ = new PagePrinting(*this, control, statusLine);
  if (statusLine) findStrip_ = new FindStrip(*this, *statusLine, control);
}

void WebEngineHtmlView::Navigate(const std::string& path) { load(CourseSchemeHandler::urlFor(path)); }

void WebEngineHtmlView::GoBack() {
  if (!history()->canGoBack()) throw skin::Error("Нет предыдущей страницы");
  back();
}

void WebEngineHtmlView::GoForward() {
  if (!history()->canGoForward()) throw skin::Error("Нет последующей страницы");
  forward();
}

void WebEngineHtmlView::Refresh() { reload(); }

std::u16string WebEngineHtmlView::LocationName() const { return title().toStdU16String(); }

void WebEngineHtmlView::OpenFind() {
  if (findStrip_) findStrip_->open();
}

void WebEngineHtmlView::FindAgain(bool backwards) {
  if (findStrip_) findStrip_->findAgain(backwards);
}

bool WebEngineHtmlView::CloseFind() {
  if (!findStrip_ || findStrip_->isHidden()) return false;
  findStrip_->closeStrip();
  return true;
}

void WebEngineHtmlView::Zoom(int steps) { zoom_->zoom(steps); }
void WebEngineHtmlView::Print() { printing_->print(); }
void WebEngineHtmlView::SaveAsPdf() { printing_->saveAsPdf(); }

void WebEngineHtmlView::frameLoaded() { navigateComplete(); }

void WebEngineHtmlView::navigateComplete() {
  skin::Event event;
  event.kind = skin::EventKind::NavigateComplete2;
  control_.fire(event);
}

}  // namespace platform
