#include "platform/window/MessageBox.h"

#include <QAbstractButton>
#include <QCursor>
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

}  // namespace

MessageBox::MessageBox(const skin::MessageRequest& request, QWidget* owner)
    : QMessageBox(request.icon == skin::MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(request.caption), QString::fromStdString(request.text),
                  buttonsFor(request.buttons), owner) {
  setWindowModality(Qt::ApplicationModal);
  letterInRussian(*this);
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
