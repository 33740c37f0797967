#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace platform {

// Escape pressed anywhere in a window, its page included, runs the window's close: the page's
// engine keeps keys to itself, so the key is taken on its way there. Owned by the window.
class EscapeKey : public QObject {
 public:
  EscapeKey(QWidget& window, std::function<void()> close);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  std::function<void()> close_;
};

}  // namespace platform
