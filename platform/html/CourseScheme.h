#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <string>

namespace platform {

// Lesson pages are served to the HTML view through a URL scheme of our own,
// "ulix://course/<absolute path>", rather than file URLs, for two things the course relies
// on: a page that declares no character set is read as Windows-1251, and a name that differs
// from the file on disc only in letter case still finds the file, as the course was authored
// on a case-insensitive file system. Only files below the content root are served.
class CourseSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  explicit CourseSchemeHandler(QString contentRoot, QObject* parent = nullptr);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // Registers the scheme; must run before the QApplication is made.
  static void registerScheme();
  static QUrl urlFor(const std::string& absolutePath);
  static const QByteArray& schemeName();

 private:
  QString contentRoot_;
};

// The file a path names, each part matched without regard to letter case where no part of
// that exact name exists; empty when there is none.
QString resolveWithoutCase(const QString& absolutePath);

// The MIME type to serve a file with, with "charset=windows-1251" added to text that
// declares no character set of its own.
QByteArray contentTypeFor(const QString& fileName, const QByteArray& content);

}  // namespace platform
