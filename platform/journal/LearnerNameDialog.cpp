#include "platform/journal/LearnerNameDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "skin/Palette.h"

namespace platform {

namespace {

QColor qtColour(const skin::Colour& colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace

void LearnerNameDialog::ask(Answered answered) {
  auto* dialog = new LearnerNameDialog(std::move(answered));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

LearnerNameDialog::LearnerNameDialog(Answered answered) : answered_(std::move(answered)) {
  setWindowTitle(QStringLiteral("Самопроверка"));
  setWindowModality(Qt::ApplicationModal);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, qtColour(skin::lightColour));
  setPalette(colours);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("На этом компьютере занимается весь класс. Чтобы учитель увидел ваши ответы, "
                                            "назовите себя — один раз за занятие."));
  heading->setWordWrap(true);
  heading->setMargin(10);
  heading->setAutoFillBackground(true);
  QPalette band = heading->palette();
  band.setColor(QPalette::Window, qtColour(skin::darkColour));
  band.setColor(QPalette::WindowText, Qt::white);
  heading->setPalette(band);
  layout->addWidget(heading);
  auto* fields = new QFormLayout;
  name_ = new QLineEdit;
  name_->setMaxLength(100);
  group_ = new QLineEdit;
  group_->setMaxLength(16);
  fields->addRow(QStringLiteral("&Фамилия и имя:"), name_);
  fields->addRow(QStringLiteral("&Класс:"), group_);
  layout->addLayout(fields);
  auto* buttons = new QDialogButtonBox;
  start_ = buttons->addButton(QStringLiteral("&Начать"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Не &записывать"), QDialogButtonBox::RejectRole);
  start_->setDefault(true);
  start_->setEnabled(false);
  layout->addWidget(buttons);
  const auto check = [this] { start_->setEnabled(!name_->text().trimmed().isEmpty() && !group_->text().trimmed().isEmpty()); };
  connect(name_, &QLineEdit::textChanged, this, check);
  connect(group_, &QLineEdit::textChanged, this, check);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setMinimumWidth(420);
}

// Every way the dialog ends tells the answer once: its buttons, Enter, Escape, its window's close.
void LearnerNameDialog::done(int result) {
  if (!told_) {
    told_ = true;
    const bool given = result == QDialog::Accepted && start_->isEnabled();
    answered_(given ? std::optional(std::pair(name_->text().simplified(), group_->text().simplified())) : std::nullopt);
  }
  QDialog::done(result);
}

}  // namespace platform
