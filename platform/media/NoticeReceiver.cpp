#include "platform/media/NoticeReceiver.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

namespace platform {

namespace {

const QEvent::Type noticeEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type pictureEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class NoticeEvent : public QEvent {
 public:
  explicit NoticeEvent(NotifyOutcome outcome) : QEvent(noticeEventType), outcome_(outcome) {}
  NotifyOutcome outcome() const { return outcome_; }

 private:
  NotifyOutcome outcome_;
};

// Qt takes ownership of a posted event and deletes it once handled.
void post(QObject& receiver, std::unique_ptr<QEvent> event) { QCoreApplication::postEvent(&receiver, event.release()); }

}  // namespace

NoticeReceiver::NoticeReceiver(std::function<void(NotifyOutcome)> onNotice, std::function<void()> onPicture)
    : onNotice_(std::move(onNotice)), onPicture_(std::move(onPicture)) {}

void NoticeReceiver::pictureReady() { post(*this, std::make_unique<QEvent>(pictureEventType)); }

void NoticeReceiver::commandEnded(NotifyOutcome outcome) { post(*this, std::make_unique<NoticeEvent>(outcome)); }

bool NoticeReceiver::event(QEvent* event) {
  if (event->type() == pictureEventType) {
    onPicture_();
    return true;
  }
  if (event->type() == noticeEventType) {
    onNotice_(static_cast<NoticeEvent*>(event)->outcome());
    return true;
  }
  return QObject::event(event);
}

}  // namespace platform
