#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "platform/html/WindowFlood.h"

class QWidget;

namespace platform {

// The alert, confirm and prompt dialogs of a page, and the questions its links raise. They are
// not modal: while one is open the student can still leave the lesson, close the window or
// use its buttons. Every one is shown, however many a script asks for in a row; after three
// in a row, with nothing done by the student in the view in between, an alert or confirm box
// also offers «Запретить этой странице открывать окна», as browsers offer, and a page the
// student forbids shows no more until another page is loaded, nor any other window.
class PageDialogs {
 public:
  // `flood` keeps whether the student forbade the page its windows, for its other windows too.
  PageDialogs(QWidget& owner, WindowFlood& flood) : owner_(owner), flood_(flood) {}

  // The page's address changed; dialogs are counted afresh for a page at another address.
  void pageLoaded(const QUrl& address);
  // The student pressed a button or key in the view: what follows is no longer in a row.
  void studentActed() { shown_ = 0; }

  void alert(const QString& text);
  bool confirm(const QString& text);
  bool prompt(const QString& text, const QString& defaultValue, QString* result);

  // Spends one of the page's dialogs; false when the student forbade the page its windows,
  // or while one of its dialogs is still open.
  bool grant();

  // The student leaves the page: its open dialog goes unanswered and it shows no more
  // until the next page is there (at another address, or loaded again).
  void dismiss();
  void pageFinished() { left_ = false; }

 private:
  bool offersForbidding() const;
  // Shows the dialog without blocking any window and waits for its answer.
  int waitFor(QDialog& dialog);

  QWidget& owner_;
  QUrl page_;
  int shown_ = 0;
  bool left_ = false;
  QPointer<QDialog> open_;
  WindowFlood& flood_;
};

}  // namespace platform
