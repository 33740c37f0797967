#include "platform/html/FindStrip.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QWebEngineFindTextResult>

#include "platform/window/Announcement.h"
#include "platform/window/FontMapping.h"
#include "skin/Palette.h"

namespace platform {

namespace {

constexpr int stripHeight = 22;

QString skinStyleSheet() {
  const QString dark = colourFor(skin::darkColour).name();
  const QString light = colourFor(skin::lightColour).name();
  return QStringLiteral("QWidget#findStrip { background: %1; }"
                        "QLabel { color: %2; }"
                        "QLineEdit { background: %2; color: black; border: 1px solid %2; }")
      .arg(dark, light);
}

}  // namespace

FindStrip::FindStrip(QWebEngineView& view, const skin::Control& statusLine, const skin::Control& pageControl)
    : QWidget(view.parentWidget()), view_(view), text_(new QLineEdit(this)), matches_(new QLabel(this)) {
  setObjectName(QStringLiteral("findStrip"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(skinStyleSheet());
  setFont(fontFor(statusLine.style().font));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 1, 6, 1);
  auto* prompt = new QLabel(QStringLiteral("Найти:"), this);
  prompt->setBuddy(text_);
  layout->addWidget(prompt);
  layout->addWidget(text_, 1);
  layout->addWidget(matches_);
  text_->setAccessibleName(QStringLiteral("Найти"));
  const skin::Point at = statusLine.windowOrigin();
  const skin::Point page = pageControl.windowOrigin();
  setGeometry(at.x, at.y - 4, page.x + pageControl.rect().width - at.x, stripHeight);
  connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) { find(text, false); });
  text_->installEventFilter(this);
  hide();
}

void FindStrip::open() {
  show();
  raise();
  text_->setFocus(Qt::ShortcutFocusReason);
  text_->selectAll();
  // A reader says nothing of the field taking the focus from the page: the strip says it opened.
  announce(*this, QStringLiteral("Поиск по странице"));
  // Opened again with its text, the strip marks and counts the matches afresh.
  if (!text_->text().isEmpty()) find(text_->text(), false);
}

// F3 with the strip closed opens it; with text in it, finds once more.
void FindStrip::findAgain(bool backwards) {
  if (isHidden() || text_->text().isEmpty()) {
    open();
    return;
  }
  find(text_->text(), backwards);
}

void FindStrip::find(const QString& text, bool backwards) {
  const auto flags = backwards ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags();
  if (text.isEmpty()) {
    view_.page()->findText(QString());
    matches_->clear();
    return;
  }
  view_.page()->findText(text, flags, [this](const QWebEngineFindTextResult& result) {
    matches_->setText(result.numberOfMatches() == 0
                          ? QStringLiteral("Не найдено")
                          : QStringLiteral("%1 из %2").arg(result.activeMatch()).arg(result.numberOfMatches()));
    announce(*this, matches_->text());
  });
}

void FindStrip::closeStrip() {
  view_.page()->findText(QString());
  hide();
  view_.setFocus(Qt::OtherFocusReason);
  announce(*view_.window(), QStringLiteral("Поиск закрыт"));
}

bool FindStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != text_ || event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<QKeyEvent&>(*event);
  if (key.key() == Qt::Key_Escape) {
    closeStrip();
    return true;
  }
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    find(text_->text(), key.modifiers().testFlag(Qt::ShiftModifier));
    return true;
  }
  return false;
}

}  // namespace platform
