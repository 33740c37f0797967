#pragma once

#include <QString>
#include <QUrl>

class QWebEngineUrlRequestJob;

namespace platform {

class CourseBrowser;
class CourseView;

// Answers a page's showModalDialog: its script waits in a request to the shell
// (ulix://course/ulix-shell/modal-dialog?url=…&arguments=…&features=…), which opens the
// dialog for the view the request came from and is answered with the dialog's return value
// when it closes. The page that waits has a renderer of its own, so the dialog's page, in
// another, runs meanwhile. The dialog shows a course page only; dialogs open from dialogs a
// few deep at most, and a request that fails any of that is answered at once with no value.
// A page that opens one dialog after another is asked about (WindowFlood): a page the student
// forbids gets no dialog, and one that keeps asking then is stopped.
class ModalDialogs {
 public:
  static constexpr int mostOpen = 3;

  explicit ModalDialogs(CourseBrowser& browser) : browser_(browser) {}

  void requestStarted(QWebEngineUrlRequestJob& job);

 private:
  struct DialogRequest {
    QUrl page;
    QString arguments;
    QString features;
  };

  void open(QWebEngineUrlRequestJob& job, CourseView& opener, const DialogRequest& request);
  void askStudent(QWebEngineUrlRequestJob& job, CourseView& opener, const DialogRequest& request);

  CourseBrowser& browser_;
  int open_ = 0;
};

}  // namespace platform
