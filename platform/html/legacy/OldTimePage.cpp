#include "platform/html/legacy/OldTimePage.h"

#include <QRegularExpression>
#include <QString>

namespace platform {

bool isOfTheOldBrowsersTime(const QByteArray& page) {
  static const QRegularExpression doctype(QStringLiteral("<!doctype\\s+html\\s*>"), QRegularExpression::CaseInsensitiveOption);
  return !doctype.match(QString::fromLatin1(page.left(2048))).hasMatch();
}

}  // namespace platform
