#include "platform/html/legacy/PageMessages.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/html/CourseView.h"
#include "platform/html/legacy/PageMedia.h"

namespace platform {

namespace {

const QString marker = QStringLiteral("\x01ulix:");

// A message is small; a longer line is not one of the script's.
constexpr qsizetype longestMessage = 16 * 1024;

}  // namespace

bool isPageMessage(const QString& consoleLine) {
  return consoleLine.startsWith(marker) && consoleLine.size() <= longestMessage;
}

void handlePageMessage(CourseView& view, const QString& consoleLine) {
  const QJsonObject message = QJsonDocument::fromJson(consoleLine.mid(marker.size()).toUtf8()).object();
  if (message.value(QStringLiteral("notice")).toString() == QLatin1String("vbscript"))
    view.noticeOncePerPage("Сценарий VBScript на этой странице не поддерживается");
  else if (message.value(QStringLiteral("dialog")).toString() == QLatin1String("close") ||
           message.value(QStringLiteral("window")).toString() == QLatin1String("close"))
    view.requestClose();
  else if (message.value(QStringLiteral("status")).isString())
    view.pageStatus(message.value(QStringLiteral("status")).toString().left(500).toStdString());
  else if (message.contains(QStringLiteral("media")))
    view.media().handle(message.value(QStringLiteral("media")).toObject());
}

}  // namespace platform
