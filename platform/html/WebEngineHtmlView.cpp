#include "platform/html/WebEngineHtmlView.h"

#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "platform/html/AsideQuestion.h"
#include "platform/html/CoursePage.h"
#include "platform/html/CourseScheme.h"
#include "platform/html/PageBackspace.h"
#include "platform/html/PageStatusLine.h"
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

WebEngineHtmlView::WebEngineHtmlView(skin::Control& control, CourseBrowser& browser, QWidget* parent)
    : CourseView(browser, parent), control_(control) {
  page()->scripts().insert(frameLoadScript());
  connect(page(), &QWebEnginePage::loadFinished, this, [this](bool) { navigateComplete(); });
  connect(this, &QWebEngineView::titleChanged, this, [this] { titleSet(); });
  control_.attachHtmlView(this);
  skin::Control* statusLine = control.statusLine().empty() ? nullptr : &control.form().control(control.statusLine());
  zoom_ = new PageZoom(*this, statusLine);
  new PageBackspace(*this);  // owned by this view as its Qt child
  printing_ = new PagePrinting(*this, control, statusLine);
  readAloud_ = new platform::ReadAloud(*this, statusLine);
  // A page's window.print() opens the print window as Ctrl+P does, and its window.close()
  // asks the student first: a page may not end the course by itself. Both count as the page's
  // dialogs, so that a page cannot open them without end.
  connect(page(), &QWebEnginePage::printRequested, this, [this] {
    if (coursePage().grantDialog()) printing_->print();
  });
  onCloseRequest([this] { askToClose(); });
  if (statusLine) {
    statusLine_ = statusLine;
    auto* pageStatusLine = new PageStatusLine(*this, *statusLine);  // owned by this view as its Qt child
    onNotice([pageStatusLine](const std::string& text) { pageStatusLine->notice(text); });
    onPageStatus([pageStatusLine](const std::string& text) { pageStatusLine->pageWrote(text); });
  }
}

void WebEngineHtmlView::Navigate(const std::string& path) { open(CourseSchemeHandler::urlFor(path)); }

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

// The shell tells the self-test by its pages' own title, not by the one readers hear.
std::u16string WebEngineHtmlView::LocationName() const {
  return (ownTitle_.isEmpty() ? title() : ownTitle_).toStdU16String();
}

// The strip, its text field and its style are made when the student first looks for a text:
// most never do, and made with the view they took the shell's memory from its start.
FindStrip* WebEngineHtmlView::findStrip() {
  if (!findStrip_ && statusLine_) findStrip_ = new FindStrip(*this, *statusLine_, control_);
  return findStrip_;
}

void WebEngineHtmlView::OpenFind() {
  if (FindStrip* strip = findStrip()) strip->open();
}

void WebEngineHtmlView::FindAgain(bool backwards) {
  if (FindStrip* strip = findStrip()) strip->findAgain(backwards);
}

bool WebEngineHtmlView::CloseFind() {
  if (!findStrip_ || findStrip_->isHidden()) return false;
  findStrip_->closeStrip();
  return true;
}

void WebEngineHtmlView::Zoom(int steps) { zoom_->zoom(steps); }
void WebEngineHtmlView::Print() { printing_->print(); }
void WebEngineHtmlView::SaveAsPdf() { printing_->saveAsPdf(); }
void WebEngineHtmlView::ReadAloud() { readAloud_->toggle(); }

void WebEngineHtmlView::askToClose() {
  if (!coursePage().grantDialog()) return;
  QPointer<QWidget> shown(window());
  askAside(*this, QStringLiteral("Сообщение страницы"), QStringLiteral("Страница просит закрыть это окно. Закрыть его?"),
           QStringLiteral("Остаться"), QStringLiteral("Закрыть"), [shown](bool closing) {
             if (closing && shown) shown->close();
           });
}

void WebEngineHtmlView::frameLoaded() { navigateComplete(); }

// The marker comes before the title it announces. Only a page that is titled "test" at that
// moment keeps that title for the shell, so a page can claim no title it has not given itself.
void WebEngineHtmlView::namingForReaders() {
  if (title() != QLatin1String("test")) return;
  ownTitle_ = title();
  titlingForReaders_ = true;
}

// The title for readers is the one change the marker announced; any later change is the
// page's own, or another document's.
void WebEngineHtmlView::titleSet() {
  if (titlingForReaders_) {
    titlingForReaders_ = false;
    return;
  }
  ownTitle_.clear();
}

void WebEngineHtmlView::navigateComplete() {
  skin::Event event;
  event.kind = skin::EventKind::NavigateComplete2;
  control_.fire(event);
}

}  // namespace platform
