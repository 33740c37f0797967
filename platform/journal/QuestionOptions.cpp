#include "platform/journal/QuestionOptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace platform {

QString QuestionOptions::describe(const std::string& part, const std::string& question, const std::string& response) {
  const QString given = QString::fromStdString(response);
  static const QRegularExpression numbered(QStringLiteral("^q([0-9]{1,3})$"));
  const QRegularExpressionMatch number = numbered.match(QString::fromStdString(question));
  static const QRegularExpression plainFolder(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
  if (!number.hasMatch() || response.size() != 1 || !plainFolder.match(QString::fromStdString(part)).hasMatch()) return given;
  const QString page = courseRoot_ + QString::fromStdString(part) + QStringLiteral("/%1.htm").arg(number.captured(1).toInt(), 3, 10, QChar('0'));
  const QStringList options = optionsOf(page);
  const int index = response[0] - 'a';
  if (index < 0 || index >= options.size()) return given;
  // The letter as the student saw it: а, б, в, г.
  return QString(QChar(0x0430 + index)) + QStringLiteral(") ") + options[index];
}

QStringList QuestionOptions::optionsOf(const QString& pageFile) {
  const auto known = pages_.constFind(pageFile);
  if (known != pages_.constEnd()) return *known;
  QStringList options;
  QFile file(pageFile);
  if (file.size() < 1024 * 1024 && file.open(QIODevice::ReadOnly)) {
    QStringDecoder windows1251("windows-1251");
    const QByteArray bytes = file.readAll();
    const QString text = windows1251.isValid() ? QString(windows1251(bytes)) : QString::fromLatin1(bytes);
    static const QRegularExpression button(QStringLiteral("<button[^>]*class=\"answer\"[^>]*data-position=\"(\\d)\"[^>]*>(.*?)</button>"),
                                           QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    for (auto match = button.globalMatch(text); match.hasNext();) {
      const QRegularExpressionMatch found = match.next();
      const int position = found.captured(1).toInt();
      while (options.size() <= position) options << QString();
      options[position] = QTextDocumentFragment::fromHtml(found.captured(2)).toPlainText().simplified();
    }
  }
  pages_.insert(pageFile, options);
  return options;
}

}  // namespace platform
