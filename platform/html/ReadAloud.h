#pragma once

#include <QObject>
#include <QStringList>
#include <QWebEngineView>
#include <memory>

#include "skin/Control.h"

namespace platform {

class DesktopSpeech;

// «Читать вслух»: the page read from the reading mark to its end with the desktop's speech,
// sentence by sentence, the block being read marked and kept in view. Any key stops it (the
// key does nothing else), as does the page being left; the mark then stays on the block read
// last. Where there is no speech, the status line says what to install.
class ReadAloud : public QObject {
 public:
  // statusLine may be null.
  ReadAloud(QWebEngineView& view, skin::Control* statusLine);
  ~ReadAloud() override;

  // Starts reading, or stops it when it reads already.
  void toggle();
  bool reading() const { return reading_; }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void read(const QStringList& sentences);
  void sayNext();
  void stop();
  void tell(const QString& text);

  QWebEngineView& view_;
  skin::Control* statusLine_;
  std::unique_ptr<DesktopSpeech> speech_;
  QStringList sentences_;
  int next_ = 0;
  bool reading_ = false;
};

}  // namespace platform
