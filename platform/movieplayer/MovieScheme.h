#pragma once

#include <QByteArray>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

namespace platform::movie_player {

// What the movie player's page may load, and all it may: ulix-movie://player/ answers with the
// player's own page (page.html), the movie the shell gave the process (movie.swf), and the
// files of the Ruffle player from its folder beside the program (ruffle/<file>).
class MovieScheme : public QWebEngineUrlSchemeHandler {
 public:
  static constexpr const char* name = "ulix-movie";
  // Before the application is made.
  static void registerScheme();
  static QUrl pageAddress(const QString& key);

  MovieScheme(QByteArray movie, QString ruffleFolder, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  QByteArray movie_;
  QString ruffleFolder_;
};

}  // namespace platform::movie_player
