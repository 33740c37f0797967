#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWebEngineView>
#include <QWidget>

#include "skin/Control.h"

namespace platform {

// Find in the page: a strip in the skin's colours laid over the window's status line, with
// the text to find and "N из M" matches. Typing finds from the top, Enter and F3 find the
// next match, Shift+Enter and Shift+F3 the previous one, Escape closes the strip and gives
// the focus back to the page.
class FindStrip : public QWidget {
 public:
  // The strip lies over statusLine, as wide as the page above it.
  FindStrip(QWebEngineView& view, const skin::Control& statusLine, const skin::Control& pageControl);

  void open();
  void findAgain(bool backwards);
  void closeStrip();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void find(const QString& text, bool backwards);

  QWebEngineView& view_;
  QLineEdit* text_;   // owned by this strip as Qt children
  QLabel* matches_;
};

}  // namespace platform
