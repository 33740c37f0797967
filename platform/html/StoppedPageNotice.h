#pragma once

#include <QLabel>
#include <functional>

namespace platform {

// The notice that covers a lesson view whose page renderer was ended (for its memory, or for
// opening windows without end) or crashed, instead of the blank view the engine leaves. Its
// link loads the page again.
class StoppedPageNotice : public QLabel {
 public:
  enum class Cause { Crashed, Memory, Windows };

  StoppedPageNotice(QWidget& view, std::function<void()> reload);

  void showFor(Cause cause);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& view_;
};

}  // namespace platform
