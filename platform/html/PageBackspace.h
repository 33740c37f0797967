#pragma once

#include <QObject>
#include <QWebEngineView>

namespace platform {

// Backspace in the page outside a text field: the engine keeps the key to itself, so the
// page is asked whether a field has the focus, and when none has, the key goes on to the
// window, which binds it (the shell's back).
class PageBackspace : public QObject {
 public:
  explicit PageBackspace(QWebEngineView& view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void passOnUnlessEditing();

  QWebEngineView& view_;
};

}  // namespace platform
