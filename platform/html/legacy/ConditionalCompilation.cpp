#include "platform/html/legacy/ConditionalCompilation.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>

#include "platform/html/legacy/OldTimePage.h"

namespace platform {

namespace {

// The variables the old script engine of version 5.6 defined on a 32-bit Intel machine.
QString builtInValue(const QString& name) {
  if (name == QLatin1String("_jscript") || name == QLatin1String("_win32") || name == QLatin1String("_x86"))
    return QStringLiteral("true");
  if (name == QLatin1String("_jscript_version")) return QStringLiteral("5.6");
  if (name == QLatin1String("_jscript_build")) return QStringLiteral("8831");
  return {};
}

bool isNameCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// One script, read from its start with conditional compilation on or off; what it turns on
// stays on for the page's later scripts, as it did in the old browser.
class ScriptRewriter {
 public:
  ScriptRewriter(const QString& script, bool& on, QSet<QString>& variables)
      : in_(script), on_(on), variables_(variables) {}

  QString rewritten() {
    while (at_ < in_.size()) step();
    return out_;
  }

 private:
  void step() {
    const QChar c = in_[at_];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) return copyString(c);
    if (startsWith("//")) return copyUntil(QStringLiteral("\n"), false);
    if (startsWith("/*@cc_on")) return turnOn(8);
    if (startsWith("/*@") && on_) {
      at_ += 2;  // the comment's text is code; its @ may begin a directive (/*@if, /*@end)
      if (nameAt(at_ + 1).isEmpty()) ++at_;
      return;
    }
    if (startsWith("/*")) return copyUntil(QStringLiteral("*/"), true);
    if (on_ && startsWith("@*/")) {
      at_ += 3;
      return;
    }
    if (on_ && c == QLatin1Char('@')) return directive();
    out_ += c;
    ++at_;
  }

  void turnOn(qsizetype length) {
    on_ = true;
    at_ += length;
  }

  void directive() {
    const QString name = nameAt(at_ + 1);
    at_ += 1 + name.size();
    if (name == QLatin1String("cc_on")) return;
    if (name == QLatin1String("if")) return condition(QStringLiteral("if "));
    if (name == QLatin1String("elif")) return condition(QStringLiteral("} else if "));
    if (name == QLatin1String("else")) {
      out_ += QStringLiteral("} else {");
      return;
    }
    if (name == QLatin1String("end")) {
      out_ += QLatin1Char('}');
      return;
    }
    if (name == QLatin1String("set")) return setVariable();
    out_ += valueOf(name);
  }

  // `@if (…)`: the condition, balanced in its parentheses, with its variables read.
  void condition(const QString& opening) {
    out_ += opening;
    while (at_ < in_.size() && in_[at_].isSpace()) out_ += in_[at_++];
    if (at_ >= in_.size() || in_[at_] != QLatin1Char('(')) return;
    int depth = 0;
    do {
      const QChar c = in_[at_];
      if (c == QLatin1Char('@')) {
        const QString name = nameAt(at_ + 1);
        out_ += valueOf(name);
        at_ += 1 + name.size();
        continue;
      }
      depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
      out_ += c;
      ++at_;
    } while (depth > 0 && at_ < in_.size());
    out_ += QStringLiteral(" {");
  }

  // `@set @name = value`: the value runs to the end of its line or to `@*/`.
  void setVariable() {
    while (at_ < in_.size() && in_[at_].isSpace()) ++at_;
    if (at_ >= in_.size() || in_[at_] != QLatin1Char('@')) return;
    const QString name = nameAt(at_ + 1);
    at_ += 1 + name.size();
    variables_.insert(name);
    out_ += QStringLiteral("var ") + variableName(name);
    while (at_ < in_.size() && in_[at_] != QLatin1Char('\n') && !startsWith("@*/")) {
      if (in_[at_] == QLatin1Char('@')) {
        const QString used = nameAt(at_ + 1);
        out_ += valueOf(used);
        at_ += 1 + used.size();
        continue;
      }
      out_ += in_[at_++];
    }
    out_ += QLatin1Char(';');
  }

  QString valueOf(const QString& name) const {
    if (variables_.contains(name)) return variableName(name);
    const QString builtIn = builtInValue(name);
    return builtIn.isEmpty() ? QStringLiteral("NaN") : builtIn;
  }
  static QString variableName(const QString& name) { return QStringLiteral("__ulixCompiled_") + name; }

  QString nameAt(qsizetype from) const {
    qsizetype end = from;
    while (end < in_.size() && isNameCharacter(in_[end])) ++end;
    return in_.mid(from, end - from);
  }

  bool startsWith(const char* text) const { return QStringView(in_).mid(at_).startsWith(QLatin1String(text)); }

  void copyString(QChar quote) {
    out_ += in_[at_++];
    while (at_ < in_.size()) {
      const QChar c = in_[at_++];
      out_ += c;
      if (c == QLatin1Char('\\') && at_ < in_.size()) out_ += in_[at_++];
      else if (c == quote || c == QLatin1Char('\n')) return;
    }
  }

  void copyUntil(const QString& end, bool including) {
    const qsizetype found = in_.indexOf(end, at_ + 2);
    const qsizetype stop = found < 0 ? in_.size() : found + (including ? end.size() : 0);
    out_ += QStringView(in_).mid(at_, stop - at_);
    at_ = stop;
  }

  const QString& in_;
  bool& on_;
  QSet<QString>& variables_;
  QString out_;
  qsizetype at_ = 0;
};

bool isVbScript(const QString& openingTag) {
  static const QRegularExpression vb(QStringLiteral("(language|type)\\s*=\\s*[\"']?[^\"'>]*vbs"), QRegularExpression::CaseInsensitiveOption);
  return vb.match(openingTag).hasMatch();
}

}  // namespace

QByteArray withConditionalCompilation(const QByteArray& page) {
  if (!page.contains("@cc_on") || !isOfTheOldBrowsersTime(page)) return page;
  static const QRegularExpression script(QStringLiteral("(<script\\b[^>]*>)(.*?)(</script\\s*>)"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QString text = QString::fromLatin1(page);
  QString served;
  served.reserve(text.size() + 256);
  bool on = false;
  QSet<QString> variables;
  qsizetype at = 0;
  for (auto found = script.globalMatch(text); found.hasNext();) {
    const QRegularExpressionMatch match = found.next();
    served += QStringView(text).mid(at, match.capturedStart(2) - at);
    const QString body = match.captured(2);
    served += isVbScript(match.captured(1)) ? body : ScriptRewriter(body, on, variables).rewritten();
    at = match.capturedEnd(2);
  }
  served += QStringView(text).mid(at);
  return served.toLatin1();
}

}  // namespace platform
