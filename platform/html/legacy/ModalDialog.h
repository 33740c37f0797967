#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "platform/html/legacy/DialogFeatures.h"

namespace platform {

class CourseBrowser;
class CourseView;

// The window of a page's modal dialog (showModalDialog): a course page of its own, modal for
// the window of the page that opened it, of the size and at the place its features ask for.
// The page sees window.dialogArguments and sets window.returnValue; when the dialog closes
// (its page's window.close(), Escape or the window's close button) the return value, as JSON
// {"value": ...}, goes to `finished`, and the dialog frees itself.
class ModalDialog : public QDialog {
 public:
  ModalDialog(CourseBrowser& browser, QWidget& opener, const DialogFeatures& features, const QString& argumentsJson,
              std::function<void(const QByteArray& returnJson)> finished);

  CourseView& view() const { return *view_; }

  void done(int result) override;

 private:
  void place(QWidget& opener, const DialogFeatures& features);
  void finish(const QByteArray& returnJson);

  CourseView* view_;  // owned by this dialog as its Qt child
  std::function<void(const QByteArray&)> finished_;
  QTimer unanswered_;  // a page that does not give its return value in time gives none
  bool closing_ = false;
};

}  // namespace platform
