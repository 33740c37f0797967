#include "platform/html/legacy/CourseUserData.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

namespace platform {

namespace {

QString folderOf(const QString& pagePath) {
  const qsizetype slash = pagePath.lastIndexOf(QLatin1Char('/'));
  return slash <= 0 ? QStringLiteral("/") : pagePath.left(slash);
}

// A store's name as the old browser took it: letters, digits, dots, hyphens and underscores.
bool isStoreName(const QString& name) {
  static const QRegularExpression form(QStringLiteral("^[\\w.\\-]{1,128}$"));
  return form.match(name).hasMatch();
}

qsizetype sizeOf(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact).size(); }

void reply(QWebEngineUrlRequestJob& job, const QString& text) {
  auto* body = new QBuffer(&job);  // owned by the job, which outlives the reply
  body->setData(text.toUtf8());
  job.reply("application/json; charset=utf-8", body);
}

}  // namespace

CourseUserData::CourseUserData(QString file) : file_(std::move(file)) { read(); }

QString CourseUserData::load(const QString& pagePath, const QString& name, const QDateTime& now) {
  const QString key = folderOf(pagePath) + QLatin1Char('|') + name;
  const QJsonObject store = stores_.value(key).toObject();
  if (store.contains(QLatin1String("expires")) &&
      QDateTime::fromSecsSinceEpoch(store.value(QLatin1String("expires")).toInteger(), Qt::UTC) <= now) {
    stores_.remove(key);
    write();
    return QStringLiteral("{}");
  }
  return QString::fromUtf8(QJsonDocument(store.value(QLatin1String("attributes")).toObject()).toJson(QJsonDocument::Compact));
}

bool CourseUserData::save(const QString& pagePath, const QString& name, const QJsonObject& attributes, const QDateTime& expires) {
  if (!isStoreName(name) || sizeOf(attributes) > largestStore) return false;
  const QString key = folderOf(pagePath) + QLatin1Char('|') + name;
  QJsonObject store{{QStringLiteral("attributes"), attributes}};
  if (expires.isValid()) store.insert(QStringLiteral("expires"), expires.toSecsSinceEpoch());
  QJsonObject kept = stores_;
  kept.insert(key, store);
  if (sizeOf(kept) > largestTotal) return false;
  stores_ = kept;
  write();
  return true;
}

void CourseUserData::answer(QWebEngineUrlRequestJob& job) {
  const QUrlQuery query(job.requestUrl());
  const QString page = query.queryItemValue(QStringLiteral("page"), QUrl::FullyDecoded);
  const QString name = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
  if (!query.hasQueryItem(QStringLiteral("save"))) {
    reply(job, isStoreName(name) ? load(page, name, QDateTime::currentDateTimeUtc()) : QStringLiteral("{}"));
    return;
  }
  const QJsonDocument given = QJsonDocument::fromJson(query.queryItemValue(QStringLiteral("save"), QUrl::FullyDecoded).toUtf8());
  const QString expires = query.queryItemValue(QStringLiteral("expires"));
  const QDateTime until = expires.isEmpty() ? QDateTime() : QDateTime::fromSecsSinceEpoch(expires.toLongLong(), Qt::UTC);
  const bool kept = given.isObject() && save(page, name, given.object(), until);
  reply(job, kept ? QStringLiteral("true") : QStringLiteral("false"));
}

QString CourseUserData::fileFor(const QString& contentRoot) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return {};
  const QByteArray course = QCryptographicHash::hash(contentRoot.toUtf8(), QCryptographicHash::Sha1).toHex();
  return data + QStringLiteral("/ulix/userdata/") + QString::fromLatin1(course) + QStringLiteral(".json");
}

void CourseUserData::read() {
  QFile file(file_);
  if (file_.isEmpty() || file.size() > 2 * largestTotal || !file.open(QIODevice::ReadOnly)) return;
  const QJsonDocument kept = QJsonDocument::fromJson(file.readAll());
  if (kept.isObject()) stores_ = kept.object();
}

void CourseUserData::write() const {
  if (file_.isEmpty() || !QDir().mkpath(QFileInfo(file_).path())) return;
  QFile::setPermissions(QFileInfo(file_).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QSaveFile file(file_);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  file.write(QJsonDocument(stores_).toJson(QJsonDocument::Compact));
  file.commit();
}

}  // namespace platform
