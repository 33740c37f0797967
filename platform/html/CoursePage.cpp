#include "platform/html/CoursePage.h"

#include <QTimer>
#include <QWebEngineNewWindowRequest>

#include "platform/html/CourseAddress.h"
#include "platform/html/CourseBrowser.h"
#include "platform/html/CourseView.h"
#include "platform/html/legacy/CourseFileLinks.h"
#include "platform/html/legacy/PageMessages.h"
#include "platform/html/legacy/PopupWindows.h"

namespace platform {

const QString& frameLoadedMarker() {
  static const QString marker = QStringLiteral("\x01ulix-frame-loaded");
  return marker;
}

CoursePage::CoursePage(CourseBrowser& browser, CourseView& view)
    : QWebEnginePage(&browser.profile(), &view),
      browser_(browser),
      view_(view),
      dialogs_(view),
      viewNumber_(browser.registerView(view)),
      marker_(viewNumber_) {
  setUrlRequestInterceptor(&marker_);
  connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& address) { dialogs_.pageLoaded(address); });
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

namespace {

// How long after the student's click or key a link may still leave the course.
constexpr std::chrono::seconds actAnswered{2};

}  // namespace

void CoursePage::studentActed() {
  dialogs_.studentActed();
  lastActed_ = std::chrono::steady_clock::now();
}

bool CoursePage::takeStudentAct() {
  if (std::chrono::steady_clock::now() - lastActed_ > actAnswered) return false;
  lastActed_ = {};
  return true;
}

bool CoursePage::acceptNavigationRequest(const QUrl& address, NavigationType type, bool isMainFrame) {
  const AddressKind kind = kindOf(address);
  if (kind == AddressKind::Course && courseFileKindOf(address) != CourseFileKind::Page)
    return type == NavigationTypeLinkClicked && followLink(address, isMainFrame);
  const bool page = kind == AddressKind::Course || kind == AddressKind::PageContent;
  // Only a link takes the student anywhere but a page.
  return (page || type == NavigationTypeLinkClicked) && followLink(address, isMainFrame);
}

bool CoursePage::followLink(const QUrl& address, bool isMainFrame) {
  const AddressKind kind = kindOf(address);
  const bool shownHere = kind == AddressKind::Course && courseFileKindOf(address) == CourseFileKind::Page;
  if (shownHere) return true;
  // A frame may hold the page's own content; the view itself shows course pages only.
  if (kind == AddressKind::PageContent) return !isMainFrame;
  // Scripts can "click" too. What a link leads to outside the course pages (a clip, a shell
  // action, or the shell's question, which holds the windows until answered) needs the
  // student's own click or key just before, and one act is answered once; the questions also
  // count as the page's dialogs.
  if (!takeStudentAct()) return false;
  if (kind == AddressKind::Course) {
    QTimer::singleShot(0, this, [this, address] { followCourseFileLink(view_, address); });
    return false;
  }
  if (kind != AddressKind::ShellAction && !dialogs_.grant()) return false;
  // Answered once the engine has its refusal, not from inside its navigation.
  QTimer::singleShot(0, this, [this, address] { browser_.links().follow(address); });
  return false;
}

// A window asked for with a size of its own (a glossary popup, a modeless dialog) opens as a
// popup; any other goes the way of a link in this page.
void CoursePage::openWindow(QWebEngineNewWindowRequest& request) {
  if (wantsPopup(request)) {
    browser_.popups().open(*this, request);
    return;
  }
  auto* catcher = new NewWindowCatcher(*profile(), *this);  // owned by this page until it goes
  catcher->acceptAsNewWindow(request);
}

NewWindowCatcher::NewWindowCatcher(QWebEngineProfile& profile, CoursePage& opener)
    : QWebEnginePage(&profile, &opener), opener_(opener) {}

bool NewWindowCatcher::acceptNavigationRequest(const QUrl& address, NavigationType, bool) {
  const bool page = kindOf(address) == AddressKind::Course && courseFileKindOf(address) == CourseFileKind::Page;
  if (opener_.followLink(address, false) && page) {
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
  else if (isPageMessage(message)) handlePageMessage(view_, message);
}

}  // namespace platform
