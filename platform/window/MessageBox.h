#pragma once

#include <QMessageBox>

#include "skin/Desktop.h"

namespace platform {

// A message box of the skin's kind: transient for the window it belongs to, yet centred on
// that window's screen as the program's boxes always were, with standard buttons lettered in
// Russian whatever translations the system has.
class MessageBox : public QMessageBox {
 public:
  MessageBox(const skin::MessageRequest& request, QWidget* owner);

  // Shows the box modally; Cancel unless OK was pressed (so also when the box was ended
  // from outside, as on a termination signal).
  skin::MessageResult ask();

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace platform
