#include "platform/html/CoursePage.h"

#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScriptCollection>

#include "platform/html/CourseAddress.h"
#include "platform/html/CourseBrowser.h"
#include "platform/html/CourseView.h"
#include "platform/html/legacy/CourseFileLinks.h"
#include "platform/html/legacy/PageMessages.h"
#include "platform/html/legacy/PopupWindows.h"

namespace platform {

// The engine's own stand-in for a main-frame address it refuses to load itself (one with
// a NUL in its path, say), which it shows as a blank page.
const QUrl& blockedByEngine() {
  static const QUrl address(QStringLiteral("about:blank#blocked"));
  return address;
}

// How long after the student's click or key a script still acts for the student.
constexpr std::chrono::milliseconds studentsMoment{1000};

const QString& frameLoadedMarker() {
  static const QString marker = QStringLiteral("\x01ulix-frame-loaded");
  return marker;
}

const QString& namedForReadersMarker() {
  static const QString marker = QStringLiteral("\x01ulix-named-for-readers");
  return marker;
}

CoursePage::CoursePage(CourseBrowser& browser, CourseView& view)
    : QWebEnginePage(&browser.profile(), &view),
      browser_(browser),
      view_(view),
      dialogs_(view, view.windowFlood()),
      viewNumber_(browser.registerView(view)),
      marker_(viewNumber_) {
  setUrlRequestInterceptor(&marker_);
  scripts().insert(chosenLinks_.script());
  connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& address) {
    if (address == blockedByEngine() && history()->canGoBack()) returnFromBlocked();
    dialogs_.pageLoaded(address);
  });
  connect(this, &QWebEnginePage::loadFinished, this, [this](bool) { dialogs_.pageFinished(); });
  connect(this, &QWebEnginePage::newWindowRequested, this, &CoursePage::openWindow);
}

CoursePage::~CoursePage() { browser_.unregisterView(viewNumber_); }

void CoursePage::RequestMarker::interceptRequest(QWebEngineUrlRequestInfo& request) {
  if (!isShellRequest(request.requestUrl())) return;
  // Only a page's script asks the shell; a link or a frame does not reach it.
  if (request.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeXhr) {
    request.block(true);
    return;
  }
  request.setHttpHeader(shellRequestViewHeader(), QByteArray::number(viewNumber_));
}

bool CoursePage::shownInView(const QUrl& address, bool isMainFrame) {
  const AddressKind kind = kindOf(address);
  // A frame may hold the page's own content; the view itself shows course pages only.
  if (kind == AddressKind::PageContent) return !isMainFrame;
  return kind == AddressKind::Course && courseFileKindOf(address) == CourseFileKind::Page;
}

// What leads out of the course pages is followed from the student's choice, never here.
bool CoursePage::acceptNavigationRequest(const QUrl& address, NavigationType, bool isMainFrame) {
  if (isMainFrame && leadsToClipOrSound(address)) {
    // A script that sends the page to a clip or sound of the course right after the student's
    // click or key (a «Смотреть» button: location.href = '../animation/x.avi') plays it as a
    // link to it does; without the student it starts nothing.
    if (std::chrono::steady_clock::now() - lastActed_ < studentsMoment) followOnce(address);
    return false;
  }
  return shownInView(address, isMainFrame);
}

bool CoursePage::leadsToClipOrSound(const QUrl& address) {
  if (kindOf(address) != AddressKind::Course) return false;
  const CourseFileKind kind = courseFileKindOf(address);
  return kind == CourseFileKind::Clip || kind == CourseFileKind::Sound;
}

// A link the student clicks reaches the shell twice, from the engine and from the chosen-link
// script: it is followed once.
void CoursePage::followOnce(const QUrl& address) {
  const auto now = std::chrono::steady_clock::now();
  if (address == lastFollowed_ && now - lastFollowedAt_ < studentsMoment) return;
  lastFollowed_ = address;
  lastFollowedAt_ = now;
  QTimer::singleShot(0, this, [this, address] { followCourseFileLink(view_, address); });
}

// The student stays on the page the refused address was asked from, and is told.
void CoursePage::returnFromBlocked() {
  QTimer::singleShot(0, this, [this] { history()->back(); });
  view_.notice("Страница не найдена");
}

// A course page the engine shows itself; a script link of the page's own runs in it.
void CoursePage::studentChose(const QUrl& address) {
  const QString scheme = address.scheme().toLower();
  if (shownInView(address, false) || scheme == QLatin1String("javascript") || scheme == QLatin1String("vbscript"))
    return;
  // Answered from the event loop, not from inside the page's report; the questions also count
  // as the page's dialogs.
  const AddressKind kind = kindOf(address);
  if (kind != AddressKind::Course && kind != AddressKind::ShellAction && !dialogs_.grant()) return;
  if (kind == AddressKind::Course) {
    followOnce(address);
    return;
  }
  QTimer::singleShot(0, this, [this, address] { browser_.links().follow(address); });
}

// A window asked for with a size of its own (a glossary popup, a modeless dialog) opens as a
// popup; any other goes the way of a link in this page.
void CoursePage::openWindow(QWebEngineNewWindowRequest& request) {
  if (view_.windowFlood().forbids()) return;  // the student forbade this page its windows
  if (wantsPopup(request)) {
    browser_.popups().open(*this, request);
    return;
  }
  auto* catcher = new NewWindowCatcher(*profile(), *this);  // owned by this page until it goes
  catcher->acceptAsNewWindow(request);
}

NewWindowCatcher::NewWindowCatcher(QWebEngineProfile& profile, CoursePage& opener)
    : QWebEnginePage(&profile, &opener), opener_(opener) {}

// A course page goes to the opener's view; a link to anything else was the student's choice,
// which the opener follows.
bool NewWindowCatcher::acceptNavigationRequest(const QUrl& address, NavigationType, bool) {
  if (CoursePage::shownInView(address, true)) {
    CoursePage* opener = &opener_;
    QTimer::singleShot(0, opener, [opener, address] { opener->view().open(address); });
  }
  deleteLater();
  return false;
}

void CoursePage::javaScriptAlert(const QUrl&, const QString& text) { dialogs_.alert(text); }

bool CoursePage::javaScriptConfirm(const QUrl&, const QString& text) { return dialogs_.confirm(text); }

bool CoursePage::javaScriptPrompt(const QUrl&, const QString& text, const QString& defaultValue, QString* result) {
  return dialogs_.prompt(text, defaultValue, result);
}

void CoursePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                          const QString&) {
  if (message == frameLoadedMarker()) view_.frameLoaded();
  else if (message == namedForReadersMarker()) view_.namingForReaders();
  else if (const auto chosen = chosenLinks_.chosen(message)) studentChose(*chosen);
  else if (isPageMessage(message)) handlePageMessage(view_, message);
}

}  // namespace platform
