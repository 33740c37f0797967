#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <functional>
#include <string>

namespace platform {

// Lesson pages are served to the HTML view through a URL scheme of our own,
// "ulix://course/<absolute path>", rather than file URLs, for two things the course relies
// on: a page that declares no character set is read as Windows-1251, and a name that differs
// from the file on disc only in letter case still finds the file, as the course was authored
// on a case-insensitive file system. Only files whose real path lies below the real path of
// the content root are served: the root itself may be reached through a link (an installed
// layout), but a link inside the course that leads out of it is refused.
class CourseSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  explicit CourseSchemeHandler(QString contentRoot, QObject* parent = nullptr);

  void requestStarted(QWebEngineUrlRequestJob* job) override;
  // Who answers a page's requests to the shell itself (see isShellRequest); unanswered
  // without one.
  void onShellRequest(std::function<void(QWebEngineUrlRequestJob&)> handler) { shellRequests_ = std::move(handler); }

  // Registers the scheme; must run before the QApplication is made.
  static void registerScheme();
  static QUrl urlFor(const std::string& absolutePath);
  static const QByteArray& schemeName();

 private:
  QString contentRoot_;
  QString realContentRoot_;
  std::function<void(QWebEngineUrlRequestJob&)> shellRequests_;
};

// True when the file, with every link on its way resolved, lies below the resolved root.
bool liesBelow(const QString& file, const QString& realRoot);

// The file a path names, each part matched without regard to letter case where no part of
// that exact name exists; empty when there is none.
QString resolveWithoutCase(const QString& absolutePath);

// The real path of the file a course address names, found as the scheme finds it: below the
// content root, without regard to letter case, and really lying there; empty when there is
// no such regular file.
QString courseFileFor(const QUrl& address, const QString& contentRoot);

// The MIME type to serve a file with. Text that declares no character set of its own is
// served as UTF-8 when its bytes are UTF-8 beyond ASCII, and as Windows-1251 otherwise.
QByteArray contentTypeFor(const QString& fileName, const QByteArray& content);

}  // namespace platform
