#include "platform/html/WebEngineHtmlView.h"

#include <QApplication>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "platform/html/CoursePage.h"
#include "platform/html/CourseScheme.h"
#include "platform/html/PageBackspace.h"
#include "skin/Error.h"
#include "skin/Form.h"

namespace platform {

namespace {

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

WebEngineHtmlView::WebEngineHtmlView(skin::Control& control, QWebEngineProfile& profile, LinkPolicy& links,
                                     QWidget* parent)
    : QWebEngineView(parent), control_(control), notice_(*this, [this] { Refresh(); }) {
  auto* page = new CoursePage(profile, *this, links);  // owned by this view as its Qt child
  page_ = page;
  page->scripts().insert(frameLoadScript());
  setPage(page);
  memoryWatch_ = new RendererMemoryWatch(*page);  // owned by the page
  setContextMenuPolicy(Qt::NoContextMenu);
  connect(page, &QWebEnginePage::loadFinished, this, [this](bool) { navigateComplete(); });
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) { rendererEnded(status); });
  control_.attachHtmlView(this);
  skin::Control* statusLine = control.statusLine().empty() ? nullptr : &control.form().control(control.statusLine());
  zoom_ = new PageZoom(*this, statusLine);
  new PageBackspace(*this);  // owned by this view as its Qt child
  printing_ = new PagePrinting(*this, control, statusLine);
  if (statusLine) findStrip_ = new FindStrip(*this, *statusLine, control);
  qApp->installEventFilter(this);
}

void WebEngineHtmlView::Navigate(const std::string& path) {
  leavePage();
  load(CourseSchemeHandler::urlFor(path));
}

void WebEngineHtmlView::GoBack() {
  if (!history()->canGoBack()) throw skin::Error("Нет предыдущей страницы");
  leavePage();
  back();
}

void WebEngineHtmlView::GoForward() {
  if (!history()->canGoForward()) throw skin::Error("Нет последующей страницы");
  leavePage();
  forward();
}

void WebEngineHtmlView::Refresh() {
  leavePage();
  reload();
}

void WebEngineHtmlView::rendererEnded(QWebEnginePage::RenderProcessTerminationStatus status) {
  if (status == QWebEnginePage::NormalTerminationStatus) return;
  notice_.showFor(memoryWatch_->endedForMemory());
}

void WebEngineHtmlView::leavePage() {
  page_->leaving();
  notice_.hide();
  memoryWatch_->forget();
}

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

// The engine's input widgets lie inside the view, at a depth of its own choosing, so the
// student's presses are watched for the whole application and kept when they land in the view.
bool WebEngineHtmlView::eventFilter(QObject* watched, QEvent* event) {
  const bool acting = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
  if (acting && page_ && event->spontaneous()) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (widget == this || isAncestorOf(widget)) && widget != &notice_ && !notice_.isAncestorOf(widget))
      page_->studentActed();
  }
  return QWebEngineView::eventFilter(watched, event);
}

void WebEngineHtmlView::navigateComplete() {
  skin::Event event;
  event.kind = skin::EventKind::NavigateComplete2;
  control_.fire(event);
}

}  // namespace platform
