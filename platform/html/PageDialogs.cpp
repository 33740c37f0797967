#include "platform/html/PageDialogs.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/html/WindowKeys.h"

namespace platform {

namespace {

constexpr int dialogsInARow = 3;

const QString caption = QStringLiteral("Сообщение страницы");

const QString forbidText = QStringLiteral("Запретить этой странице открывать окна");

// A message box owned by the view's window, freed when the view goes; after a few in a row it
// offers to forbid the page its windows.
QPointer<QMessageBox> messageBox(QWidget& owner, const QString& text, bool withCancel, bool offerForbidding) {
  // Owned by the window until answered.
  auto* box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, owner.window());
  box->setTextFormat(Qt::PlainText);
  new WindowKeys(*box);  // owned by the box
  box->setDefaultButton(box->addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole));
  if (withCancel) box->addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  if (offerForbidding) box->setEscapeButton(box->addButton(forbidText, QMessageBox::ActionRole));
  return box;
}

// The only button of its role in the page's boxes.
bool forbids(const QMessageBox& box) {
  return box.clickedButton() && box.buttonRole(box.clickedButton()) == QMessageBox::ActionRole;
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
  if (open_ || left_ || flood_.forbids()) return false;
  ++shown_;
  return true;
}

bool PageDialogs::offersForbidding() const { return shown_ > dialogsInARow; }

void PageDialogs::alert(const QString& text) {
  if (!grant()) return;
  QPointer<QMessageBox> box = messageBox(owner_, text, false, offersForbidding());
  waitFor(*box);
  if (!box) return;
  box->deleteLater();
  if (forbids(*box)) flood_.forbidden();
}

bool PageDialogs::confirm(const QString& text) {
  if (!grant()) return false;
  QPointer<QMessageBox> box = messageBox(owner_, text, true, offersForbidding());
  waitFor(*box);
  if (!box) return false;
  box->deleteLater();
  if (forbids(*box)) flood_.forbidden();
  return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

bool PageDialogs::prompt(const QString& text, const QString& defaultValue, QString* result) {
  if (!grant()) return false;
  QPointer<QDialog> dialog = new QDialog(owner_.window());  // owned by the window until answered
  dialog->setWindowTitle(caption);
  auto* layout = new QVBoxLayout(dialog);  // owned by the dialog, as the widgets below
  auto* label = new QLabel(text, dialog);
  label->setTextFormat(Qt::PlainText);
  auto* field = new QLineEdit(defaultValue, dialog);
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
  std::function<void()> forbid;
  if (offersForbidding()) {
    QDialog* forbidding = dialog;
    forbid = [forbidding] {
      forbidding->setProperty("forbids", true);
      forbidding->reject();
    };
    QObject::connect(buttons->addButton(forbidText, QDialogButtonBox::ActionRole), &QPushButton::clicked, dialog, forbid);
  }
  new WindowKeys(*dialog, forbid);  // owned by the dialog; Escape forbids, as in the page's other boxes then
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(field);
  layout->addWidget(buttons);
  const bool accepted = waitFor(*dialog) == QDialog::Accepted;
  if (!dialog) return false;
  dialog->deleteLater();
  if (dialog->property("forbids").toBool()) flood_.forbidden();
  if (accepted && result) *result = field->text();
  return accepted;
}

}  // namespace platform
