#pragma once

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <chrono>

#include "platform/html/PageDialogs.h"

class QWebEngineNewWindowRequest;

namespace platform {

class CourseBrowser;
class CourseView;

// The page of a course view. It shows nothing but course pages: a followed link to anything
// else goes to the link policy, and a link to a clip, a sound or a file the view cannot show
// is handed to the course's own players or refused (CourseFileLinks). Its script dialogs
// never block the shell's windows. A link that leaves the course pages is followed only right
// after the student clicked or typed in the view, once per such act: a script alone starts
// nothing and raises no question. A window the page opens with a size of its own is a popup
// (PopupWindows); any other is the page's own view.
class CoursePage : public QWebEnginePage {
 public:
  CoursePage(CourseBrowser& browser, CourseView& view);
  ~CoursePage() override;

  CourseView& view() const { return view_; }
  // Which view a request to the shell's own addresses came from (see ShellRequests).
  int viewNumber() const { return viewNumber_; }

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

 private:
  // Marks the page's requests to the shell's own addresses with the view they come from.
  class RequestMarker : public QWebEngineUrlRequestInterceptor {
   public:
    explicit RequestMarker(int viewNumber) : viewNumber_(viewNumber) {}
    void interceptRequest(QWebEngineUrlRequestInfo& request) override;

   private:
    int viewNumber_;
  };

  void openWindow(QWebEngineNewWindowRequest& request);
  // True when the student's own click or key came just before; spends it.
  bool takeStudentAct();

  CourseBrowser& browser_;
  CourseView& view_;
  PageDialogs dialogs_;
  int viewNumber_;
  RequestMarker marker_;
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
