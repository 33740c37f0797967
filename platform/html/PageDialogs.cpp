#include "platform/html/PageDialogs.h"

#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include "platform/html/QuitKey.h"

namespace platform {

namespace {

constexpr int dialogsInARow = 3;

const QString caption = QStringLiteral("Сообщение страницы");

// A message box owned by the view's window, freed when the view goes.
QPointer<QMessageBox> messageBox(QWidget& owner, const QString& text, bool withCancel) {
  // Owned by the window until answered.
  auto* box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, owner.window());
  box->setTextFormat(Qt::PlainText);
  new QuitKey(*box);  // owned by the box
  box->addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
  if (withCancel) box->addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  return box;
}

}  // namespace

void PageDialogs::pageLoaded(const QUrl& address) {
  if (address == page_) return;
  left_ = false;
  page_ = address;
  shown_ = 0;
}

// The loop also ends when the dialog goes with its owner or the program is ended.
int PageDialogs::waitFor(QDialog& dialog) {
  QPointer<QDialog> guard(&dialog);
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
  dialog.setWindowModality(Qt::NonModal);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  open_ = &dialog;
  loop.exec();
  open_ = nullptr;
  return guard ? guard->result() : QDialog::Rejected;
}

void PageDialogs::dismiss() {
  left_ = true;
  if (open_) open_->reject();
}

bool PageDialogs::grant() {
  if (open_ || left_ || shown_ >= dialogsInARow) return false;
  ++shown_;
  return true;
}

void PageDialogs::alert(const QString& text) {
  if (!grant()) return;
  QPointer<QMessageBox> box = messageBox(owner_, text, false);
  waitFor(*box);
  if (box) box->deleteLater();
}

bool PageDialogs::confirm(const QString& text) {
  if (!grant()) return false;
  QPointer<QMessageBox> box = messageBox(owner_, text, true);
  waitFor(*box);
  if (!box) return false;
  box->deleteLater();
  return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

bool PageDialogs::prompt(const QString& text, const QString& defaultValue, QString* result) {
  if (!grant()) return false;
  QPointer<QInputDialog> dialog = new QInputDialog(owner_.window());  // owned by the window until answered
  dialog->setWindowTitle(caption);
  new QuitKey(*dialog);  // owned by the dialog
  dialog->setLabelText(text);
  dialog->setTextValue(defaultValue);
  dialog->setOkButtonText(QStringLiteral("ОК"));
  dialog->setCancelButtonText(QStringLiteral("Отмена"));
  const bool accepted = waitFor(*dialog) == QDialog::Accepted;
  if (!dialog) return false;
  dialog->deleteLater();
  if (accepted && result) *result = dialog->textValue();
  return accepted;
}

}  // namespace platform
