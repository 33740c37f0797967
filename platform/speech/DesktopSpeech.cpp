#include "platform/speech/DesktopSpeech.h"

#include <dlfcn.h>
#include <speech-dispatcher/libspeechd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <memory>

namespace platform {

namespace {

std::atomic<DesktopSpeech*> liveSpeaker{nullptr};

}  // namespace

// The functions of the library as it is loaded: their types are its header's own.
struct DesktopSpeech::Library {
  void* handle = nullptr;
  decltype(&spd_open2) open = nullptr;
  decltype(&spd_close) close = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_set_language) setLanguage = nullptr;
  decltype(&spd_set_notification_on) notify = nullptr;

  bool load() {
    handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    open = reinterpret_cast<decltype(open)>(dlsym(handle, "spd_open2"));
    close = reinterpret_cast<decltype(close)>(dlsym(handle, "spd_close"));
    say = reinterpret_cast<decltype(say)>(dlsym(handle, "spd_say"));
    cancel = reinterpret_cast<decltype(cancel)>(dlsym(handle, "spd_cancel"));
    setLanguage = reinterpret_cast<decltype(setLanguage)>(dlsym(handle, "spd_set_language"));
    notify = reinterpret_cast<decltype(notify)>(dlsym(handle, "spd_set_notification_on"));
    return open && close && say && cancel && setLanguage && notify;
  }
  ~Library() {
    if (handle) dlclose(handle);
  }
};

DesktopSpeech::DesktopSpeech() = default;

DesktopSpeech::~DesktopSpeech() {
  if (connection_) {
    DesktopSpeech* self = this;
    liveSpeaker.compare_exchange_strong(self, nullptr);
    library_->close(static_cast<SPDConnection*>(connection_));
  }
}

bool DesktopSpeech::open(QString& why) {
  if (connection_) return true;
  if (liveSpeaker.load()) {
    why = QStringLiteral("Чтение вслух уже идёт в другом окне.");
    return false;
  }
  auto library = std::make_unique<Library>();
  if (!library->load()) {
    why = QStringLiteral("Чтение вслух недоступно: установите пакеты speech-dispatcher и speech-dispatcher-espeak-ng.");
    return false;
  }
  char* error = nullptr;
  SPDConnection* connection = library->open("ulix", "lesson", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
  if (!connection) {
    why = QStringLiteral("Чтение вслух недоступно: служба речи не отвечает") + (error ? QStringLiteral(" (") + QString::fromUtf8(error) + ')' : QString()) + '.';
    free(error);
    return false;
  }
  library->setLanguage(connection, "ru");
  connection->callback_end = [](std::size_t message, std::size_t client, SPDNotificationType) { spoken(message, client, SPD_END); };
  library->notify(connection, SPD_END);
  library_ = std::move(library);
  connection_ = connection;
  liveSpeaker = this;
  return true;
}

void DesktopSpeech::say(const QString& text, std::function<void()> finished) {
  if (!connection_) return;
  finished_ = std::move(finished);
  const int message = library_->say(static_cast<SPDConnection*>(connection_), SPD_TEXT, text.toUtf8().constData());
  speaking_ = message > 0 ? std::size_t(message) : 0;
}

void DesktopSpeech::cancel() {
  finished_ = nullptr;
  speaking_ = 0;
  if (connection_) library_->cancel(static_cast<SPDConnection*>(connection_));
}

// On libspeechd's thread: the end of a message goes to the window's thread, where it counts
// only if it is the message still awaited.
void DesktopSpeech::spoken(std::size_t message, std::size_t, int) {
  DesktopSpeech* speaker = liveSpeaker.load();
  if (!speaker) return;
  QPointer<DesktopSpeech> guarded(speaker);
  QMetaObject::invokeMethod(speaker, [guarded, message] {
    if (!guarded || guarded->speaking_ != message || !guarded->finished_) return;
    std::function<void()> finished = std::move(guarded->finished_);
    guarded->speaking_ = 0;
    finished();
  }, Qt::QueuedConnection);
}

}  // namespace platform
