#include "platform/html/legacy/CourseDataFiles.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWebEngineUrlRequestJob>

namespace platform {

QString courseDataFile(const QString& contentRoot, const QString& kind, const QString& suffix) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return {};
  const QByteArray course = QCryptographicHash::hash(contentRoot.toUtf8(), QCryptographicHash::Sha1).toHex();
  return data + QStringLiteral("/ulix/") + kind + QLatin1Char('/') + QString::fromLatin1(course) + suffix;
}

void writePrivately(const QString& file, const QByteArray& bytes) {
  if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).path())) return;
  QFile::setPermissions(QFileInfo(file).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QSaveFile saved(file);
  if (!saved.open(QIODevice::WriteOnly)) return;
  saved.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  saved.write(bytes);
  saved.commit();
}

void replyText(QWebEngineUrlRequestJob& job, const QByteArray& type, const QString& text) {
  auto* body = new QBuffer(&job);  // owned by the job, which outlives the reply
  body->setData(text.toUtf8());
  job.reply(type, body);
}

}  // namespace platform
