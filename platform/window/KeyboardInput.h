#pragma once

#include <QKeyEvent>
#include <QObject>

#include "skin/Form.h"

namespace platform {

class QtWindowHost;

// The keyboard of one skinned window. It hands the keys pressed in the window to the window
// as the skin's chords: all of them while no child widget has the focus, and, while the page
// or a text field has it, those chords a page or a field does not use itself (Alt+Left, F1,
// Escape outside a text field, Ctrl with a key). It moves the native focus with the skin's
// focus chain: into the page when the chain reaches it, and back to the window's buttons
// when the page's own Tab order runs out.
class KeyboardInput : public QObject {
 public:
  KeyboardInput(skin::Form& form, QtWindowHost& host);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool keyPressed(QKeyEvent& event);
  // A key bound by the window, pressed in one of its child widgets, that the window takes
  // before the child: only chords the child has no use of its own for.
  bool takenBeforeChild(QObject* receiver, const QKeyEvent& event) const;
  void focusReturned(Qt::FocusReason reason);
  void focusMoved(skin::Control* current);
  void announceLater(skin::Control& control);

  skin::Form& form_;
  QtWindowHost& host_;
};

}  // namespace platform
