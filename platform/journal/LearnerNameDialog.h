#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <utility>

class QLineEdit;
class QPushButton;

namespace platform {

// The question a lab's shared account puts before the first report of a session, in the
// course's colours: «Фамилия и имя» and «Класс». «Начать» (the default) is open once both
// are given; «Не записывать» and Escape decline. The dialog frees itself once answered.
class LearnerNameDialog : public QDialog {
 public:
  using Answered = std::function<void(std::optional<std::pair<QString, QString>> nameAndClass)>;

  static void ask(Answered answered);

 private:
  explicit LearnerNameDialog(Answered answered);
  void done(int result) override;

  Answered answered_;
  QLineEdit* name_ = nullptr;
  QLineEdit* group_ = nullptr;
  QPushButton* start_ = nullptr;
  bool told_ = false;
};

}  // namespace platform
