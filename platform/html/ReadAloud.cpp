#include "platform/html/ReadAloud.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWebEngineScript>

#include "platform/speech/DesktopSpeech.h"
#include "platform/window/Announcement.h"

namespace platform {

ReadAloud::ReadAloud(QWebEngineView& view, skin::Control* statusLine) : QObject(&view), view_(view), statusLine_(statusLine) {
  connect(view_.page(), &QWebEnginePage::loadStarted, this, [this] { stop(); });
}

ReadAloud::~ReadAloud() = default;

void ReadAloud::toggle() {
  if (reading_) return stop();
  if (!speech_) speech_ = std::make_unique<DesktopSpeech>();
  QString why;
  if (!speech_->open(why)) {
    speech_.reset();
    return tell(why);
  }
  QPointer<ReadAloud> self(this);
  view_.page()->runJavaScript(QStringLiteral("window.ulixReading ? window.ulixReading.sentences() : []"), QWebEngineScript::ApplicationWorld,
                              [self](const QVariant& sentences) {
                                if (self) self->read(sentences.toStringList());
                              });
}

void ReadAloud::read(const QStringList& sentences) {
  if (sentences.isEmpty()) return tell(QStringLiteral("На странице нечего читать"));
  sentences_ = sentences;
  next_ = 0;
  reading_ = true;
  qApp->installEventFilter(this);
  tell(QStringLiteral("Чтение вслух: любая клавиша остановит"));
  sayNext();
}

void ReadAloud::sayNext() {
  if (!reading_) return;
  if (next_ >= sentences_.size()) return stop();
  view_.page()->runJavaScript(QStringLiteral("window.ulixReading && window.ulixReading.mark(%1)").arg(next_), QWebEngineScript::ApplicationWorld);
  speech_->say(sentences_[next_++], [this] { sayNext(); });
}

void ReadAloud::stop() {
  if (!reading_) return;
  reading_ = false;
  qApp->removeEventFilter(this);
  if (speech_) speech_->cancel();
  view_.page()->runJavaScript(QStringLiteral("window.ulixReading && window.ulixReading.end()"), QWebEngineScript::ApplicationWorld);
  tell(QStringLiteral("Чтение остановлено"));
}

// Any key while reading stops it, whichever of the program's windows has the keyboard.
bool ReadAloud::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<QKeyEvent&>(*event);
  if (key.key() == Qt::Key_Shift || key.key() == Qt::Key_Control || key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta) return false;
  stop();
  return true;
}

void ReadAloud::tell(const QString& text) {
  if (statusLine_) statusLine_->setCaption(text.toStdString());
  announce(*view_.window(), text);
}

}  // namespace platform
