#include "platform/html/legacy/CourseCookies.h"

#include <QFile>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <algorithm>

#include "platform/html/legacy/CourseDataFiles.h"

namespace platform {

namespace {

// A page's directory, the path a cookie gets when it names none.
QString directoryOf(const QString& pagePath) {
  const qsizetype slash = pagePath.lastIndexOf(QLatin1Char('/'));
  return slash <= 0 ? QStringLiteral("/") : pagePath.left(slash);
}

// A cookie's path holds the page when it is the page's path or a folder above it.
bool pathHolds(const QString& cookiePath, const QString& pagePath) {
  if (!pagePath.startsWith(cookiePath)) return false;
  return pagePath.size() == cookiePath.size() || cookiePath.endsWith(QLatin1Char('/')) ||
         pagePath.at(cookiePath.size()) == QLatin1Char('/');
}

// The dates pages of the time wrote (Date.toGMTString(): "Thu, 01 Jan 2030 00:00:00 GMT"),
// with or without the weekday.
QDateTime parseExpiry(QString text) {
  text = text.trimmed();
  text.replace(QStringLiteral("GMT"), QStringLiteral("+0000")).replace(QStringLiteral("UTC"), QStringLiteral("+0000"));
  QDateTime date = QDateTime::fromString(text, Qt::RFC2822Date);
  if (!date.isValid()) date = QDateTime::fromString(text.replace(QLatin1Char('-'), QLatin1Char(' ')), Qt::RFC2822Date);
  return date;
}

bool holdsControls(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

}  // namespace

CourseCookies::CourseCookies(QString file) : file_(std::move(file)) { load(); }

QString CourseCookies::fileFor(const QString& contentRoot) {
  return courseDataFile(contentRoot, QStringLiteral("cookies"), QStringLiteral(".txt"));
}

QString CourseCookies::read(const QString& pagePath, const QDateTime& now) const {
  std::vector<const Cookie*> shown;
  for (const Cookie& cookie : cookies_)
    if (pathHolds(cookie.path, pagePath) && (!cookie.expires.isValid() || cookie.expires > now)) shown.push_back(&cookie);
  // Those of the longer paths first, as browsers give them.
  std::stable_sort(shown.begin(), shown.end(), [](const Cookie* a, const Cookie* b) { return a->path.size() > b->path.size(); });
  QStringList pairs;
  for (const Cookie* cookie : shown) pairs << (cookie->name.isEmpty() ? cookie->value : cookie->name + '=' + cookie->value);
  return pairs.join(QStringLiteral("; "));
}

void CourseCookies::write(const QString& pagePath, const QString& assignment, const QDateTime& now) {
  const QStringList parts = assignment.split(QLatin1Char(';'));
  const QString pair = parts.value(0);
  const qsizetype equals = pair.indexOf(QLatin1Char('='));
  Cookie cookie;
  cookie.name = equals < 0 ? QString() : pair.left(equals).trimmed();
  cookie.value = (equals < 0 ? pair : pair.mid(equals + 1)).trimmed();
  cookie.path = directoryOf(pagePath);
  if (cookie.name.size() + cookie.value.size() > largestCookie || holdsControls(cookie.name + cookie.value)) return;
  bool removes = false;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString attribute = parts[i].section(QLatin1Char('='), 0, 0).trimmed().toLower();
    const QString value = parts[i].section(QLatin1Char('='), 1).trimmed();
    if (attribute == QLatin1String("path") && value.startsWith(QLatin1Char('/')) && !holdsControls(value)) cookie.path = value;
    else if (attribute == QLatin1String("expires")) cookie.expires = parseExpiry(value);
    else if (attribute == QLatin1String("max-age")) {
      bool number = false;
      const qint64 seconds = value.toLongLong(&number);
      if (number) cookie.expires = now.addSecs(seconds);
    }
  }
  if (cookie.expires.isValid() && cookie.expires <= now) removes = true;
  const bool lasted = std::any_of(cookies_.begin(), cookies_.end(), [](const Cookie& c) { return c.expires.isValid(); });
  const auto same = std::find_if(cookies_.begin(), cookies_.end(),
                                 [&](const Cookie& c) { return c.name == cookie.name && c.path == cookie.path; });
  if (same != cookies_.end()) {
    if (removes) cookies_.erase(same);
    else *same = cookie;
  } else if (!removes) {
    forgetExpired(now);
    if (static_cast<int>(cookies_.size()) >= mostKept) cookies_.erase(cookies_.begin());  // the oldest goes
    cookies_.push_back(cookie);
  }
  if (lasted || cookie.expires.isValid()) save();
}

void CourseCookies::forgetExpired(const QDateTime& now) {
  cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(),
                                [&](const Cookie& c) { return c.expires.isValid() && c.expires <= now; }),
                 cookies_.end());
}

void CourseCookies::answer(QWebEngineUrlRequestJob& job) {
  const QUrlQuery query(job.requestUrl());
  const QString page = query.queryItemValue(QStringLiteral("page"), QUrl::FullyDecoded);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  if (query.hasQueryItem(QStringLiteral("set"))) write(page, query.queryItemValue(QStringLiteral("set"), QUrl::FullyDecoded), now);
  replyText(job, "text/plain; charset=utf-8", read(page, now));
}

// The file's lines: the expiry in seconds since 1970, the path, the name and the value, apart
// by tabs (none of them holds one).
void CourseCookies::load() {
  QFile file(file_);
  if (file_.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  while (!file.atEnd() && static_cast<int>(cookies_.size()) < mostKept) {
    const QStringList fields = QString::fromUtf8(file.readLine(2 * largestCookie)).chopped(1).split(QLatin1Char('\t'));
    if (fields.size() != 4) continue;
    Cookie cookie{fields[2], fields[3], fields[1], QDateTime::fromSecsSinceEpoch(fields[0].toLongLong(), Qt::UTC)};
    if (cookie.expires > now && cookie.path.startsWith(QLatin1Char('/'))) cookies_.push_back(cookie);
  }
}

void CourseCookies::save() const {
  QByteArray lines;
  for (const Cookie& cookie : cookies_) {
    if (!cookie.expires.isValid()) continue;
    const QStringList fields{QString::number(cookie.expires.toSecsSinceEpoch()), cookie.path, cookie.name, cookie.value};
    lines += (fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8();
  }
  writePrivately(file_, lines);
}

}  // namespace platform
