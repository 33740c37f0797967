#include "platform/html/legacy/XmlIslands.h"

#include <QRegularExpression>
#include <QString>

#include "platform/html/legacy/OldTimePage.h"

namespace platform {

QByteArray withXmlIslandsKept(const QByteArray& page) {
  static const QRegularExpression mentioned(QStringLiteral("<xml\\b"), QRegularExpression::CaseInsensitiveOption);
  const QString text = QString::fromLatin1(page);
  if (!mentioned.match(text).hasMatch() || !isOfTheOldBrowsersTime(page)) return page;
  static const QRegularExpression island(QStringLiteral("(<xml\\b[^>]*>)(.*?)(</xml\\s*>)"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  QString served;
  served.reserve(text.size() + 256);
  qsizetype at = 0;
  for (auto found = island.globalMatch(text); found.hasNext();) {
    const QRegularExpressionMatch match = found.next();
    const QString records = match.captured(2);
    // Text that would end the holder early is left to the engine as it was.
    if (records.contains(QLatin1String("</script"), Qt::CaseInsensitive) || records.trimmed().isEmpty()) continue;
    served += QStringView(text).mid(at, match.capturedStart(2) - at);
    served += QStringLiteral("<script type=\"text/xml\">") + records + QStringLiteral("</script>");
    at = match.capturedEnd(2);
  }
  served += QStringView(text).mid(at);
  return served.toLatin1();
}

}  // namespace platform
