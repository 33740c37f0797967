#include "platform/html/AsideQuestion.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/html/WindowKeys.h"

namespace platform {

QMessageBox* askAside(QWidget& owner, const QString& caption, const QString& text, const QString& safeAnswer,
                      const QString& otherAnswer, std::function<void(bool otherChosen)> answered) {
  auto* question = new QMessageBox(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                                   owner.window());  // owned by the window until answered
  QPushButton* safe = question->addButton(safeAnswer, QMessageBox::RejectRole);
  QPushButton* other = question->addButton(otherAnswer, QMessageBox::AcceptRole);
  question->setDefaultButton(safe);
  question->setEscapeButton(safe);
  question->setWindowModality(Qt::NonModal);
  question->setAttribute(Qt::WA_DeleteOnClose);
  new WindowKeys(*question);  // owned by the question
  QObject::connect(question, &QMessageBox::finished, question,
                   [question, other, answered = std::move(answered)] { answered(question->clickedButton() == other); });
  question->show();
  return question;
}

}  // namespace platform
