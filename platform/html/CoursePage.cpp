#include "platform/html/CoursePage.h"

#include <QTimer>

#include "platform/html/CourseAddress.h"
#include "platform/html/WebEngineHtmlView.h"

namespace platform {

const QString& frameLoadedMarker() {
  static const QString marker = QStringLiteral("\x01ulix-frame-loaded");
  return marker;
}

CoursePage::CoursePage(QWebEngineProfile& profile, WebEngineHtmlView& view, LinkPolicy& links)
    : QWebEnginePage(&profile, &view), view_(view), links_(links), dialogs_(view) {
  connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& address) { dialogs_.pageLoaded(address); });
  connect(this, &QWebEnginePage::loadFinished, this, [this](bool) { dialogs_.pageFinished(); });
}

namespace {

// How long after the student's click or key a link may still leave the course.
constexpr std::chrono::seconds actAnswered{2};

}  // namespace

void CoursePage::studentActed() {
  dialogs_.studentActed();
  lastActed_ = std::chrono::steady_clock::now();
}

bool CoursePage::acceptNavigationRequest(const QUrl& address, NavigationType type, bool isMainFrame) {
  const AddressKind kind = kindOf(address);
  const bool page = kind == AddressKind::Course || kind == AddressKind::PageContent;
  // Only a link takes the student anywhere but a page.
  return (page || type == NavigationTypeLinkClicked) && followLink(address, isMainFrame);
}

bool CoursePage::followLink(const QUrl& address, bool isMainFrame) {
  const AddressKind kind = kindOf(address);
  if (kind == AddressKind::Course) return true;
  // A frame may hold the page's own content; the view itself shows course pages only.
  if (kind == AddressKind::PageContent) return !isMainFrame;
  // Scripts can "click" too. What a link leads to outside the course (a shell action, or the
  // shell's question, which holds the windows until answered) needs the student's own click or
  // key just before, and one act is answered once; the questions also count as the page's
  // dialogs.
  if (std::chrono::steady_clock::now() - lastActed_ > actAnswered) return false;
  lastActed_ = {};
  if (kind != AddressKind::ShellAction && !dialogs_.grant()) return false;
  // Answered once the engine has its refusal, not from inside its navigation.
  QTimer::singleShot(0, this, [this, address] { links_.follow(address); });
  return false;
}

QWebEnginePage* CoursePage::createWindow(WebWindowType) {
  return new NewWindowCatcher(*profile(), *this);  // owned by this page until it goes
}

NewWindowCatcher::NewWindowCatcher(QWebEngineProfile& profile, CoursePage& opener)
    : QWebEnginePage(&profile, &opener), opener_(opener) {}

bool NewWindowCatcher::acceptNavigationRequest(const QUrl& address, NavigationType, bool) {
  if (opener_.followLink(address, false) && kindOf(address) == AddressKind::Course) {
    CoursePage* opener = &opener_;
    QTimer::singleShot(0, opener, [opener, address] { opener->load(address); });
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
}

}  // namespace platform
