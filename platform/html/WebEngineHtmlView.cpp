#include "platform/html/WebEngineHtmlView.h"

#include <QChildEvent>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "platform/html/CoursePage.h"
#include "platform/html/CourseScheme.h"
#include "skin/Error.h"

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

void WebEngineHtmlView::frameLoaded() { navigateComplete(); }

void WebEngineHtmlView::childEvent(QChildEvent* event) {
  if (event->added() && event->child()->isWidgetType() && event->child() != &notice_)
    event->child()->installEventFilter(this);
  QWebEngineView::childEvent(event);
}

bool WebEngineHtmlView::eventFilter(QObject* watched, QEvent* event) {
  const bool acting = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
  if (acting && page_) page_->studentActed();
  return QWebEngineView::eventFilter(watched, event);
}

void WebEngineHtmlView::navigateComplete() {
  skin::Event event;
  event.kind = skin::EventKind::NavigateComplete2;
  control_.fire(event);
}

}  // namespace platform
