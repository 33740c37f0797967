#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace platform {

// The desktop's speech (speech-dispatcher, through libspeechd), in Russian. The library is
// loaded when speech is first asked for, so that the course runs where it is not installed
// (the package recommends it); what is missing is said in a line the student can act on.
// libspeechd tells of a spoken message on a thread of its own and without a context, so at
// most one speaker lives in the program; `finished` runs on the window's thread.
class DesktopSpeech : public QObject {
 public:
  DesktopSpeech();
  ~DesktopSpeech() override;
  DesktopSpeech(const DesktopSpeech&) = delete;
  DesktopSpeech& operator=(const DesktopSpeech&) = delete;

  // Connects to the speech server, starting it where it is not running; false, with the
  // reason in Russian, when there is no speech.
  bool open(QString& why);
  // Says the text; `finished` once it has been said to its end (not when cancelled).
  void say(const QString& text, std::function<void()> finished);
  void cancel();

 private:
  struct Library;
  static void spoken(std::size_t message, std::size_t client, int state);

  std::unique_ptr<Library> library_;
  void* connection_ = nullptr;
  std::function<void()> finished_;
  std::size_t speaking_ = 0;  // the message whose end `finished_` waits for
};

}  // namespace platform
