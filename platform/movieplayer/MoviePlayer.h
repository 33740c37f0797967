#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "platform/pageplayer/PagePlayerProtocol.h"

class QSocketNotifier;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace platform::movie_player {

class MoviePage;

// The player process of one Flash movie of a page: the movie plays in the Ruffle player, in a
// page engine of the process's own, shown in a window of its own inside the shell's window over
// the element's box. It speaks the page players' protocol with the shell (commands on standard
// input until that closes, events on standard output): of the commands it takes "autostart"
// (which it reads the movie after), "window", "place", "shape", "play", "pause", "stop" and
// "volume"; it reports "opened" once the movie's size is known, its states, and "failed" when
// the movie does not play.
class MoviePlayer : public QObject {
 public:
  // `movie`: the movie's bytes; `ruffleFolder`: where the Ruffle player's files lie.
  MoviePlayer(int commandInput, int eventOutput, QByteArray movie, const QString& ruffleFolder);
  ~MoviePlayer() override;

 private:
  void readCommands();
  void handle(const page_player::Message& command);
  void heard(const std::string& report);
  void showIn(unsigned long shellWindow);
  void place(const page_player::Message& command);
  void shape(const page_player::Message& command);
  void tellPlayer(const QString& call);
  void startWhenReady();
  void send(const page_player::Message& event);
  void fail(const std::string& why);

  int commandInput_;
  int eventOutput_;
  std::unique_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<QWidget> box_;  // the window over the element's box; the view lies in it
  QWebEngineView* view_ = nullptr;
  MoviePage* page_ = nullptr;
  std::unique_ptr<QSocketNotifier> commands_;
  std::string pendingInput_;
  QTimer openingTimeout_;
  bool pageLoaded_ = false;
  std::optional<bool> autoStart_;  // from the shell's "autostart"
  bool opened_ = false;
  bool failed_ = false;
};

}  // namespace platform::movie_player
