#pragma once

#include <QKeyEvent>
#include <QObject>

#include "skin/Form.h"

namespace platform {

class QtWindowHost;

// The keyboard of one skinned window. It watches the window's surface, which receives the
// keys pressed while no child widget has the focus and the keys the page left unused, and
// hands them to the window as the skin's chords. It moves the native focus with the skin's
// focus chain: into the page when the chain reaches it, and back to the window's buttons
// when the page's own Tab order runs out.
class KeyboardInput : public QObject {
 public:
  KeyboardInput(skin::Form& form, QtWindowHost& host);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool keyPressed(QKeyEvent& event);
  void focusReturned(Qt::FocusReason reason);
  void focusMoved(skin::Control* current);

  skin::Form& form_;
  QtWindowHost& host_;
};

}  // namespace platform
