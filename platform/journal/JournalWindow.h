#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/journal/Attempt.h"
#include "shell/journal/ClassSummary.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace platform {

class BarChart;
class QuestionOptions;
class UserSettings;

// A journal the window can read: the student's own on this machine, the school's server.
struct JournalPlace {
  QString name;
  // Reads every attempt the reader may see; none, with the reason, when it cannot.
  std::function<std::optional<std::vector<journal::Attempt>>(std::string& error)> read;
};

// The teacher's window «Журнал результатов»: the attempts of the journal chosen, filtered by
// class, student and days; one attempt's answers; each question's share of right answers and
// its most chosen wrong option; the marks by the teacher's boundaries; what is shown saved as
// CSV or printed. The journal is read on a thread of its own, so that the window never waits
// for a disk or a server. A student who opens it sees what their journal holds: their own
// attempts (the server's rules give a student no one else's).
class JournalWindow : public QWidget {
 public:
  JournalWindow(std::vector<JournalPlace> places, QString courseRoot, std::string settingsFile);
  ~JournalWindow() override;

 private:
  QWidget* makeFilters();
  QWidget* makeAttemptsPage();
  QWidget* makeQuestionsPage();
  QWidget* makeMarksPage();
  QWidget* makeButtons();

  void load();
  void loaded(int reading, std::vector<journal::Attempt> attempts, const QString& error);
  void fillChoices();
  void refresh();
  void fillAttempts(const std::vector<const journal::Attempt*>& shown);
  void fillQuestions(const std::vector<const journal::Attempt*>& shown);
  void fillMarks(const std::vector<const journal::Attempt*>& shown);
  void showAnswers(int row);
  void keepBoundaries();
  void saveCsv();
  void print();

  journal::AttemptFilter filter() const;
  journal::MarkBoundaries boundaries() const;
  QString reportHtml() const;

  std::vector<JournalPlace> places_;
  std::unique_ptr<QuestionOptions> options_;
  std::unique_ptr<UserSettings> settings_;
  std::vector<journal::Attempt> attempts_;
  std::vector<const journal::Attempt*> shown_;
  int reading_ = 0;  // the number of the newest read: an older one that ends later is dropped

  QComboBox* place_ = nullptr;
  QComboBox* group_ = nullptr;
  QComboBox* learner_ = nullptr;
  QCheckBox* allDays_ = nullptr;
  QDateEdit* fromDay_ = nullptr;
  QDateEdit* toDay_ = nullptr;
  QSpinBox* five_ = nullptr;
  QSpinBox* four_ = nullptr;
  QSpinBox* three_ = nullptr;
  QStandardItemModel* attemptRows_ = nullptr;
  QStandardItemModel* answerRows_ = nullptr;
  QStandardItemModel* questionRows_ = nullptr;
  QTableView* attemptTable_ = nullptr;
  BarChart* questionChart_ = nullptr;
  BarChart* markChart_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace platform
