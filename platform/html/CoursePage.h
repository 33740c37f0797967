#pragma once

#include <chrono>

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

#include "platform/html/ChosenLinks.h"
#include "platform/html/PageDialogs.h"

class QWebEngineNewWindowRequest;

namespace platform {

class CourseBrowser;
class CourseView;

// The page of a course view. It shows nothing but course pages: a link the student chooses
// (ChosenLinks) to anything else goes to the link policy, and one to a clip, a sound or a file
// the view cannot show is handed to the course's own players or refused (CourseFileLinks); a
// navigation of the page's own that leads out of the course pages is never followed, so a
// script starts nothing and raises no question. Its script dialogs never block the shell's
// windows. A window the page opens with a size of its own is a popup (PopupWindows); any other
// is the page's own view.
class CoursePage : public QWebEnginePage {
 public:
  CoursePage(CourseBrowser& browser, CourseView& view);
  ~CoursePage() override;

  CourseView& view() const { return view_; }
  // Which view a request to the shell's own addresses came from (see ShellRequests).
  int viewNumber() const { return viewNumber_; }

  // The student clicked or typed in the view: the page's dialogs are counted afresh.
  void studentActed() {
    dialogs_.studentActed();
    lastActed_ = std::chrono::steady_clock::now();
  }
  // Spends one of the page's dialogs for a window the page asks for (its print window, the
  // question whether to close); false when it has spent them.
  bool grantDialog() { return dialogs_.grant(); }
  // The view is about to go elsewhere: the page's dialogs are over.
  void leaving() { dialogs_.dismiss(); }

  // Whether an address is one the view itself shows: a course page, or a frame's own content.
  static bool shownInView(const QUrl& address, bool isMainFrame);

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
  // Follows the link the student chose, when it leads out of the course pages.
  void studentChose(const QUrl& address);
  void returnFromBlocked();
  static bool leadsToClipOrSound(const QUrl& address);
  void followOnce(const QUrl& address);

  CourseBrowser& browser_;
  CourseView& view_;
  PageDialogs dialogs_;
  int viewNumber_;
  RequestMarker marker_;
  ChosenLinks chosenLinks_;
  std::chrono::steady_clock::time_point lastActed_{};
  QUrl lastFollowed_;
  std::chrono::steady_clock::time_point lastFollowedAt_{};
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
// The marker the reading start writes just before it titles a self-test page for readers.
const QString& namedForReadersMarker();

}  // namespace platform
