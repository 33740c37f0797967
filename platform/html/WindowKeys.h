#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace platform {

// The keys of a window a page opened (a popup, a modal dialog, a message box, a question of
// the shell's about the page), pressed anywhere in it, its page included: the page's engine
// keeps keys to itself, so they are taken on their way there. Escape runs the window's own
// close, when it is given one; Ctrl+Q ends the program as it does in the main window (the
// main window, at the root of the window's owners, is closed). Owned by the window.
class WindowKeys : public QObject {
 public:
  explicit WindowKeys(QWidget& window, std::function<void()> escape = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  std::function<void()> escape_;
};

}  // namespace platform
