#include "platform/window/MessageBox.h"

#include <QAbstractButton>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

QMessageBox::StandardButtons buttonsFor(skin::MessageButtons buttons) {
  return buttons == skin::MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
}

void letterInRussian(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, const char*> letters[] = {
      {QMessageBox::Ok, "ОК"}, {QMessageBox::Cancel, "Отмена"}, {QMessageBox::Yes, "Да"}, {QMessageBox::No, "Нет"}};
  for (const auto& [which, text] : letters)
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf8(text));
}

// A short text makes a narrow box, whose title bar the window manager has no room to write
// its caption in ("MapFileError" under «Видео» showed "..."): the box is made at least as
// wide as the caption in a title font, with room for the title bar's icon and buttons.
void widenForCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont title = box.font();
  title.setBold(true);
  // The window's icon and three buttons, each about two lines of text square, and margins.
  const int titleBarButtons = 8 * QFontMetrics(title).height();
  const int width = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + titleBarButtons;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

MessageBox::MessageBox(const skin::MessageRequest& request, QWidget* owner)
    : QMessageBox(request.icon == skin::MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(request.caption), QString::fromStdString(request.text),
                  buttonsFor(request.buttons), owner) {
  setWindowModality(Qt::ApplicationModal);
  letterInRussian(*this);
  widenForCaption(*this);
}

skin::MessageResult MessageBox::ask() {
  exec();
  return clickedButton() == button(QMessageBox::Ok) ? skin::MessageResult::Ok : skin::MessageResult::Cancel;
}

// The box has its final size only once it is shown; it is placed before the window system
// maps it.
void MessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);
  const QWidget* owner = parentWidget();
  const QScreen* screen = owner && owner->isVisible() ? owner->screen() : QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  QRect box = frameGeometry();
  box.moveCenter(screen->availableGeometry().center());
  move(box.topLeft());
}

}  // namespace platform
