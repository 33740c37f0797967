#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

class QWebEngineUrlRequestJob;

namespace platform {

// The cookies of the course's pages, kept as the old browser kept a disc's cookies (its
// tests' scores, the «пройдено» marks): a page sets one with document.cookie =
// "name=value; expires=…; max-age=…; path=…" and reads those whose path holds its own. The
// cookies with an expiry are kept between visits in a file of the course's own, readable by
// the student alone; the others last until the shell ends. A course keeps a hundred at most,
// of 4 KB each.
class CourseCookies {
 public:
  static constexpr int mostKept = 100;
  static constexpr int largestCookie = 4096;

  // `file` is where the lasting cookies are kept; empty keeps them for the run only.
  explicit CourseCookies(QString file);

  // What document.cookie reads on a page at this path: "name=value; name=value".
  QString read(const QString& pagePath, const QDateTime& now) const;
  // One assignment to document.cookie by a page at this path.
  void write(const QString& pagePath, const QString& assignment, const QDateTime& now);

  // A page's script asks: ulix://course/ulix-shell/cookie?page=<path>[&set=<assignment>].
  void answer(QWebEngineUrlRequestJob& job);

  // The file of the course whose content lies at contentRoot, in the student's data folder.
  static QString fileFor(const QString& contentRoot);

 private:
  struct Cookie {
    QString name;
    QString value;
    QString path;
    QDateTime expires;  // invalid for one that lasts the run
  };

  void load();
  void save() const;
  void forgetExpired(const QDateTime& now);

  QString file_;
  std::vector<Cookie> cookies_;  // in the order they were first set
};

}  // namespace platform
