#pragma once

#include <QObject>
#include <functional>

#include "platform/media/MediaDevice.h"

namespace platform {

// The control's own hidden receiver. What the device reports, from any thread, is posted
// here as an event and handled later on the user-interface thread, never from inside
// the command that caused it.
class NoticeReceiver : public QObject, public MediaDevice::Listener {
 public:
  NoticeReceiver(std::function<void(NotifyOutcome)> onNotice, std::function<void()> onPicture);

  void pictureReady() override;
  void commandEnded(NotifyOutcome outcome) override;

 protected:
  bool event(QEvent* event) override;

 private:
  std::function<void(NotifyOutcome)> onNotice_;
  std::function<void()> onPicture_;
};

}  // namespace platform
