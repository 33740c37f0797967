#include "platform/html/legacy/ConditionalComments.h"

#include <QRegularExpression>

#include "platform/html/legacy/OldTimePage.h"

namespace platform {

namespace {

constexpr double browserVersion = 6.0;

// A condition's text, as the old browser read it: "IE", "IE 6", "lt IE 7", "!IE",
// "(gte IE 5)&(lt IE 7)", "true", "false".
class Condition {
 public:
  explicit Condition(QString text) : text_(text.simplified().remove(QLatin1Char(' ')).toLower()) {}

  // Whether the condition holds; a condition out of form holds not.
  bool holds() {
    bool ok = true;
    const bool value = either(ok);
    return ok && at_ == text_.size() && value;
  }

 private:
  bool either(bool& ok) {
    bool value = both(ok);
    while (ok && peek('|')) {
      ++at_;
      value = both(ok) || value;
    }
    return value;
  }
  bool both(bool& ok) {
    bool value = single(ok);
    while (ok && peek('&')) {
      ++at_;
      value = single(ok) && value;
    }
    return value;
  }
  bool single(bool& ok) {
    if (peek('!')) {
      ++at_;
      return !single(ok);
    }
    if (peek('(')) {
      ++at_;
      const bool value = either(ok);
      if (!peek(')')) ok = false;
      ++at_;
      return value;
    }
    return term(ok);
  }
  // [lt|lte|gt|gte]IE[version], true, false.
  bool term(bool& ok) {
    static const QRegularExpression form(QStringLiteral("^(?:(lte|lt|gte|gt)?ie([0-9]+(?:\\.[0-9]+)?)?|true|false)"));
    const QRegularExpressionMatch found = form.match(text_.mid(at_));
    if (!found.hasMatch() || found.capturedLength() == 0) {
      ok = false;
      return false;
    }
    at_ += found.capturedLength();
    if (found.captured(0) == QLatin1String("true")) return true;
    if (found.captured(0) == QLatin1String("false")) return false;
    const QString version = found.captured(2);
    if (version.isEmpty()) return true;  // "IE": this is that browser
    const double asked = version.toDouble();
    // "IE 6" names the whole of version 6; "IE 5.5" that version alone.
    const double mine = version.contains(QLatin1Char('.')) ? browserVersion : double(int(browserVersion));
    const QString comparison = found.captured(1);
    if (comparison == QLatin1String("lt")) return browserVersion < asked;
    if (comparison == QLatin1String("lte")) return mine <= asked;
    if (comparison == QLatin1String("gt")) return mine > asked;
    if (comparison == QLatin1String("gte")) return browserVersion >= asked;
    return mine == asked;
  }
  bool peek(char c) const { return at_ < text_.size() && text_[at_] == QLatin1Char(c); }

  QString text_;
  qsizetype at_ = 0;
};

}  // namespace

QByteArray withConditionalComments(const QByteArray& page) {
  if (!page.contains("[if") || !isOfTheOldBrowsersTime(page)) return page;
  // The opening, its condition, and the closing that ends it (the old browser nested none).
  static const QRegularExpression opening(QStringLiteral("<!(?:--)?\\[if\\s+([^\\]]{1,200})\\]>(?:<!-->)?"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression closing(QStringLiteral("(?:<!--)?<!\\[endif\\](?:--)?>"), QRegularExpression::CaseInsensitiveOption);
  const QString text = QString::fromLatin1(page);
  QString served;
  served.reserve(text.size());
  qsizetype at = 0;
  while (true) {
    const QRegularExpressionMatch open = opening.match(text, at);
    if (!open.hasMatch()) break;
    const QRegularExpressionMatch close = closing.match(text, open.capturedEnd());
    if (!close.hasMatch()) break;
    served += QStringView(text).mid(at, open.capturedStart() - at);
    if (Condition(open.captured(1)).holds()) served += QStringView(text).mid(open.capturedEnd(), close.capturedStart() - open.capturedEnd());
    at = close.capturedEnd();
  }
  served += QStringView(text).mid(at);
  return served.toLatin1();
}

}  // namespace platform
