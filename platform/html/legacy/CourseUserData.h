#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class QWebEngineUrlRequestJob;

namespace platform {

// The stores of the old browser's userData behaviour for the course's pages: an element
// with `behavior: url(#default#userData)` keeps its attributes under a name with save(name)
// and has them back with load(name), on any later visit, as the disc's tests kept a
// student's answers. A store belongs to the folder of the page that saved it, as in the old
// browser, and to this course; an `expires` date ends it. They are kept in a file of the
// course's own, readable by the student alone: at most 128 KB a store and 1 MB in all, as
// the old browser allowed a disc.
class CourseUserData {
 public:
  static constexpr qsizetype largestStore = 128 * 1024;
  static constexpr qsizetype largestTotal = 1024 * 1024;

  // `file` is where the stores are kept; empty keeps them for the run only.
  explicit CourseUserData(QString file);

  // The attributes saved under `name` by pages of the folder of `pagePath`, as a JSON object
  // text ("{}" when there are none).
  QString load(const QString& pagePath, const QString& name, const QDateTime& now);
  // Keeps them; false when the store is too large or the name is not one.
  bool save(const QString& pagePath, const QString& name, const QJsonObject& attributes, const QDateTime& expires);

  // A page's script asks: ulix://course/ulix-shell/userdata?page=<path>&name=<name>
  // [&save=<attributes as JSON>&expires=<seconds since 1970, or empty>].
  void answer(QWebEngineUrlRequestJob& job);

  // The file of the course whose content lies at contentRoot, in the student's data folder.
  static QString fileFor(const QString& contentRoot);

 private:
  bool keep(const QString& pagePath, const QString& name, const QJsonObject& attributes, const QDateTime& expires);
  void read();
  void write() const;

  QString file_;
  QJsonObject stores_;  // "<folder>|<name>" -> {"attributes": {...}, "expires": seconds or absent}
};

}  // namespace platform
