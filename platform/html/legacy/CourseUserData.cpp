#include "platform/html/legacy/CourseUserData.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

#include "platform/html/legacy/CourseDataFiles.h"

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
  if (!keep(pagePath, name, attributes, expires)) return false;
  write();
  return true;
}

// Keeps the store in memory; save() and the page's request write the file.
bool CourseUserData::keep(const QString& pagePath, const QString& name, const QJsonObject& attributes, const QDateTime& expires) {
  if (!isStoreName(name) || sizeOf(attributes) > largestStore) return false;
  const QString key = folderOf(pagePath) + QLatin1Char('|') + name;
  QJsonObject store{{QStringLiteral("attributes"), attributes}};
  if (expires.isValid()) store.insert(QStringLiteral("expires"), expires.toSecsSinceEpoch());
  QJsonObject kept = stores_;
  kept.insert(key, store);
  if (sizeOf(kept) > largestTotal) return false;
  stores_ = kept;
  return true;
}

void CourseUserData::answer(QWebEngineUrlRequestJob& job) {
  const QUrlQuery query(job.requestUrl());
  const QString page = query.queryItemValue(QStringLiteral("page"), QUrl::FullyDecoded);
  const QString name = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
  if (!query.hasQueryItem(QStringLiteral("save"))) {
    replyText(job, "application/json; charset=utf-8",
              isStoreName(name) ? load(page, name, QDateTime::currentDateTimeUtc()) : QStringLiteral("{}"));
    return;
  }
  const QJsonDocument given = QJsonDocument::fromJson(query.queryItemValue(QStringLiteral("save"), QUrl::FullyDecoded).toUtf8());
  const QString expires = query.queryItemValue(QStringLiteral("expires"));
  const QDateTime until = expires.isEmpty() ? QDateTime() : QDateTime::fromSecsSinceEpoch(expires.toLongLong(), Qt::UTC);
  const bool kept = given.isObject() && keep(page, name, given.object(), until);
  replyText(job, "application/json; charset=utf-8", kept ? QStringLiteral("true") : QStringLiteral("false"));
  // The page, which waits for the answer, has it while the file is written.
  if (kept) write();
}

QString CourseUserData::fileFor(const QString& contentRoot) {
  return courseDataFile(contentRoot, QStringLiteral("userdata"), QStringLiteral(".json"));
}

void CourseUserData::read() {
  QFile file(file_);
  if (file_.isEmpty() || file.size() > 2 * largestTotal || !file.open(QIODevice::ReadOnly)) return;
  const QJsonDocument kept = QJsonDocument::fromJson(file.readAll());
  if (kept.isObject()) stores_ = kept.object();
}

void CourseUserData::write() const { writePrivately(file_, QJsonDocument(stores_).toJson(QJsonDocument::Compact)); }

}  // namespace platform
