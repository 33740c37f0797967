#pragma once

#include <QWebEnginePage>
#include <chrono>

#include "platform/html/LinkPolicy.h"
#include "platform/html/PageDialogs.h"

namespace platform {

class WebEngineHtmlView;

// The page of a lesson or help view. It shows nothing but course pages: a followed link to
// anything else goes to the link policy, and pages get no windows of their own (a link meant
// for a new window is followed as if it were meant for this one). Its script dialogs never
// block the shell's windows. A link that leaves the course pages is followed only right after
// the student clicked or typed in the view, once per such act: a script alone starts nothing
// and raises no question.
class CoursePage : public QWebEnginePage {
 public:
  CoursePage(QWebEngineProfile& profile, WebEngineHtmlView& view, LinkPolicy& links);

  void studentActed();
  // The view is about to go elsewhere: the page's dialogs are over.
  void leaving() { dialogs_.dismiss(); }

  // Follows a link clicked in this page, wherever it leads; false when it is not loaded here.
  bool followLink(const QUrl& address, bool isMainFrame);

 protected:
  bool acceptNavigationRequest(const QUrl& address, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& origin, const QString& text) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
  bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& defaultValue,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  WebEngineHtmlView& view_;
  LinkPolicy& links_;
  PageDialogs dialogs_;
  // When the student last clicked or typed in the view; a link out of the course needs one.
  std::chrono::steady_clock::time_point lastActed_{};
};

// Stands in for the window a link asks for: it takes the link's address, loads nothing, hands
// the address to the page that asked, and goes.
class NewWindowCatcher : public QWebEnginePage {
 public:
  NewWindowCatcher(QWebEngineProfile& profile, CoursePage& opener);

 protected:
  bool acceptNavigationRequest(const QUrl& address, NavigationType type, bool isMainFrame) override;

 private:
  CoursePage& opener_;
};

// The marker a frame's script writes to the console when its document has loaded.
const QString& frameLoadedMarker();

}  // namespace platform
