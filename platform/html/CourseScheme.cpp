#include "platform/html/CourseScheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "platform/html/CourseAddress.h"
#include "platform/html/legacy/ConditionalComments.h"
#include "platform/html/legacy/ConditionalCompilation.h"
#include "platform/html/legacy/XmlIslands.h"

namespace platform {

namespace {

// How much of a file tells its encoding.
constexpr qint64 charsetEvidence = 64 * 1024;
// Files up to this size are handed to the engine from memory (see heldWhole).
constexpr qint64 readAtOnceBytes = 16 * 1024 * 1024;

bool isText(const QByteArray& mime) { return mime.startsWith("text/") || mime == "application/javascript"; }

// A byte-order mark or a <meta ... charset=...> in the first kilobytes declares the encoding.
bool declaresCharset(const QByteArray& content) {
  if (content.startsWith("\xEF\xBB\xBF") || content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF"))
    return true;
  const QByteArray head = content.left(4096).toLower();
  // An XML file's own declaration: <?xml version="1.0" encoding="windows-1251"?>
  if (head.startsWith("<?xml")) {
    const qsizetype end = head.indexOf("?>");
    const qsizetype encoding = head.indexOf("encoding");
    if (encoding >= 0 && (end < 0 || encoding < end)) return true;
  }
  for (qsizetype meta = head.indexOf("<meta"); meta >= 0; meta = head.indexOf("<meta", meta + 5)) {
    const qsizetype end = head.indexOf('>', meta);
    const qsizetype charset = head.indexOf("charset", meta);
    if (charset >= 0 && (end < 0 || charset < end)) return true;
  }
  return false;
}

// Whether the bytes are UTF-8 with at least one character beyond ASCII: Windows-1251 text,
// Cyrillic or not, practically never is. A sequence cut off at the end is taken as whole, as
// the bytes may be the start of a longer file.
bool isUtf8BeyondAscii(const QByteArray& bytes) {
  bool beyondAscii = false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size;) {
    const unsigned char lead = data[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range, narrower where overlong or surrogate
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    for (int k = 1; k < length; ++k) {
      if (i + k >= size) return beyondAscii;
      const unsigned char next = data[i + k];
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    beyondAscii = true;
    i += length;
  }
  return beyondAscii;
}

QByteArray notFoundPage(const QString& path) {
  const QString page = QStringLiteral(
                           "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Страница не найдена</title></head>"
                           "<body style=\"font-family:'MS Sans Serif',sans-serif\"><h3>Страница не найдена</h3>"
                           "<p>Файл <code>%1</code> отсутствует в материалах курса.</p></body></html>")
                           .arg(path.toHtmlEscaped());
  return page.toUtf8();
}

}  // namespace

const QByteArray& CourseSchemeHandler::schemeName() {
  static const QByteArray name("ulix");
  return name;
}

void CourseSchemeHandler::registerScheme() {
  QWebEngineUrlScheme scheme(schemeName());
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // A secure origin of its own, ulix://course, as a web site is one: its pages script each
  // other's frames and popups as the old browser let them, and the engine itself lets them load
  // no file of the machine. (As a local scheme, the engine would have let them read files, and
  // not each other.) What they may reach besides, the profile decides.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl CourseSchemeHandler::urlFor(const std::string& absolutePath) {
  QUrl url;
  url.setScheme(QString::fromLatin1(schemeName()));
  url.setHost(QStringLiteral("course"));
  url.setPath(QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(absolutePath))));
  return url;
}

CourseSchemeHandler::CourseSchemeHandler(QString contentRoot, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent),
      contentRoot_(QDir::cleanPath(QDir(contentRoot).absolutePath())),
      realContentRoot_(QFileInfo(contentRoot_).canonicalFilePath()) {}

bool liesBelow(const QString& file, const QString& realRoot) {
  if (realRoot.isEmpty()) return false;
  const QString real = QFileInfo(file).canonicalFilePath();
  return !real.isEmpty() && real.startsWith(realRoot + (realRoot.endsWith('/') ? "" : "/"));
}

QString resolveWithoutCase(const QString& absolutePath) {
  const QStringList parts = QDir::cleanPath(absolutePath).split('/', Qt::SkipEmptyParts);
  QString resolved = QStringLiteral("/");
  for (const QString& part : parts) {
    const QString exact = QDir(resolved).filePath(part);
    if (QFileInfo::exists(exact)) {
      resolved = exact;
      continue;
    }
    const QStringList entries = QDir(resolved).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const auto match = std::find_if(entries.begin(), entries.end(), [&part](const QString& entry) {
      return entry.compare(part, Qt::CaseInsensitive) == 0;
    });
    if (match == entries.end()) return {};
    resolved = QDir(resolved).filePath(*match);
  }
  return resolved;
}

namespace {

// The address must name a place below the root, and the file found there must really lie
// below it: a link inside the course that leads out of it is not followed.
QString courseFileIn(const QString& requestedPath, const QString& root, const QString& realRoot) {
  const QString file = resolveWithoutCase(requestedPath);
  if (!file.startsWith(root + '/') || !liesBelow(file, realRoot)) return {};
  const QFileInfo real(QFileInfo(file).canonicalFilePath());
  return real.isFile() ? real.filePath() : QString();
}

QByteArray oldPageServed(const QByteArray& page) {
  return withXmlIslandsKept(withConditionalCompilation(withConditionalComments(page)));
}

// What the engine reads a course file from: the file itself when it is large, else its bytes
// in memory.
QIODevice* heldWhole(QFile& file, QObject& owner, bool isPage) {
  if (file.size() > readAtOnceBytes) return &file;
  auto* whole = new QBuffer(&owner);  // owned by the job, which outlives the reply
  // A page of the old browser's time is served with its conditional comments and the
  // conditional compilation of its scripts evaluated, and its XML data islands kept as XML.
  whole->setData(isPage ? oldPageServed(file.readAll()) : file.readAll());
  whole->open(QIODevice::ReadOnly);
  return whole;
}

}  // namespace

QString courseFileFor(const QUrl& address, const QString& contentRoot) {
  const QString root = QDir::cleanPath(QDir(contentRoot).absolutePath());
  return courseFileIn(QDir::cleanPath(address.path(QUrl::FullyDecoded)), root, QFileInfo(root).canonicalFilePath());
}

QByteArray contentTypeFor(const QString& fileName, const QByteArray& content) {
  static const QMap<QString, QByteArray> types{
      {"htm", "text/html"},        {"html", "text/html"},       {"css", "text/css"},
      {"js", "application/javascript"}, {"txt", "text/plain"},  {"png", "image/png"},
      {"jpg", "image/jpeg"},       {"jpeg", "image/jpeg"},      {"gif", "image/gif"},
      {"bmp", "image/bmp"},        {"svg", "image/svg+xml"},    {"ico", "image/x-icon"},
      {"avi", "video/x-msvideo"},  {"xml", "text/xml"},
  };
  QByteArray type = types.value(QFileInfo(fileName).suffix().toLower(), "application/octet-stream");
  if (isText(type) && !declaresCharset(content))
    type += isUtf8BeyondAscii(content) ? "; charset=utf-8" : "; charset=windows-1251";
  return type;
}

void CourseSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  if (isShellRequest(job->requestUrl())) {
    if (shellRequests_) shellRequests_(*job);
    else job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QString requested = QDir::cleanPath(job->requestUrl().path(QUrl::FullyDecoded));
  // The file is opened by its real path. The engine reads what it is handed in small pieces,
  // each a call into the shell's thread: a file of a page's or a picture's size is read at
  // once and handed over from memory (a 5 MB page loads in two thirds of the time); a larger
  // one is read as the engine goes, so that a file of any size costs the shell no more than
  // the engine's buffers.
  const QString real = courseFileIn(requested, contentRoot_, realContentRoot_);
  auto* input = new QFile(real, job);  // owned by the job, which outlives the reply
  if (!real.isEmpty() && input->open(QIODevice::ReadOnly)) {
    const QByteArray type = contentTypeFor(requested, input->peek(charsetEvidence));
    job->reply(type, heldWhole(*input, *job, type.startsWith("text/html")));
    return;
  }
  const QString shown = requested.startsWith(contentRoot_ + '/') ? requested.mid(contentRoot_.size() + 1) : requested;
  auto* buffer = new QBuffer(job);  // owned by the job, which outlives the reply
  buffer->setData(notFoundPage(shown));
  job->reply("text/html; charset=utf-8", buffer);
}

}  // namespace platform
