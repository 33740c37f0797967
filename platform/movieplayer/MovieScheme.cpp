#include "platform/movieplayer/MovieScheme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "skin/ResourceTable.h"

namespace skin {
ResourceTable moviePageResources();
}

namespace platform::movie_player {

namespace {

QByteArray moviePage() {
  static const skin::ResourceTable table = skin::moviePageResources();
  const skin::ResourceTable::Bytes* page = table.find("movie-page.html");
  return QByteArray(reinterpret_cast<const char*>(page->data()), qsizetype(page->size()));
}

// Ruffle's files are named by letters, digits, dots and dashes, in its one folder.
const QRegularExpression ruffleFile(QStringLiteral("^/ruffle/([A-Za-z0-9_-][A-Za-z0-9._-]*)$"));

void reply(QWebEngineUrlRequestJob& job, const QByteArray& type, const QByteArray& bytes) {
  auto* body = new QBuffer(&job);
  body->setData(bytes);
  job.reply(type, body);
}

QByteArray typeOf(const QString& file) {
  if (file.endsWith(QLatin1String(".js"))) return "text/javascript";
  if (file.endsWith(QLatin1String(".wasm"))) return "application/wasm";
  return "application/octet-stream";
}

}  // namespace

void MovieScheme::registerScheme() {
  QWebEngineUrlScheme scheme(name);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl MovieScheme::pageAddress(const QString& key) {
  QUrl address;
  address.setScheme(QString::fromLatin1(name));
  address.setHost(QStringLiteral("player"));
  address.setPath(QStringLiteral("/page.html"));
  address.setFragment(key);
  return address;
}

MovieScheme::MovieScheme(QByteArray movie, QString ruffleFolder, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), movie_(std::move(movie)), ruffleFolder_(std::move(ruffleFolder)) {}

void MovieScheme::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl address = job->requestUrl();
  const QString path = address.path();
  if (address.host() != QLatin1String("player") || job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
  } else if (path == QLatin1String("/page.html")) {
    reply(*job, "text/html; charset=utf-8", moviePage());
  } else if (path == QLatin1String("/movie.swf")) {
    reply(*job, "application/x-shockwave-flash", movie_);
  } else if (const auto match = ruffleFile.match(path); match.hasMatch()) {
    QFile file(ruffleFolder_ + QLatin1Char('/') + match.captured(1));
    if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly)) reply(*job, typeOf(file.fileName()), file.readAll());
    else job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  } else {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  }
}

}  // namespace platform::movie_player
