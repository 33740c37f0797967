#pragma once

#include <QObject>

class QWidget;

namespace platform {

// Ctrl+Q pressed anywhere in a window a page opened (its message boxes, popups and modal
// dialogs, the question about its windows), its page included, ends the program as it does in
// the main window: the window
// the page's window belongs to is closed, and closing the main window ends the shell. Owned
// by the window.
class QuitKey : public QObject {
 public:
  explicit QuitKey(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
};

}  // namespace platform
