#include "platform/journal/JournalWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <map>
#include <set>
#include <thread>

#include "platform/journal/BarChart.h"
#include "platform/journal/QuestionOptions.h"
#include "platform/system/UserSettings.h"
#include "shell/journal/CsvTable.h"

namespace platform {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// A time of the journal (UTC, ISO 8601) as the teacher reads it, in local time.
QString localTime(const std::string& utc) {
  const QDateTime moment = QDateTime::fromString(text(utc), Qt::ISODate);
  return moment.isValid() ? moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : text(utc);
}

QString percent(std::optional<double> share) {
  return share ? QString::number(qRound(*share * 100)) + QStringLiteral(" %") : QStringLiteral("—");
}

QString seconds(const std::optional<std::string>& latency) {
  if (!latency) return QStringLiteral("—");
  QString value = text(*latency);
  if (value.startsWith(QLatin1String("PT")) && value.endsWith(QLatin1Char('S')) && !value.contains(QLatin1Char('M'))) {
    value = value.mid(2).chopped(1).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" с");
  }
  return value;
}

// The course's questions are q1 … q26; another page's keep their own names.
QString questionLabel(const std::string& id) {
  static const QRegularExpression numbered(QStringLiteral("^q([0-9]+)$"));
  const QRegularExpressionMatch number = numbered.match(text(id));
  return number.hasMatch() ? QStringLiteral("Вопрос ") + number.captured(1) : text(id);
}

// `wide`: the column that takes the width the others leave, the question's text where there is one.
QTableView* tableOf(QStandardItemModel* model, const QString& name, int wide) {
  auto* table = new QTableView;
  table->setModel(model);
  table->setAccessibleName(name);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setTabKeyNavigation(false);  // Tab leaves the table, as in every other field
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setSectionResizeMode(wide, QHeaderView::Stretch);
  table->setWordWrap(false);
  return table;
}

QStandardItemModel* modelWith(QObject* owner, const QStringList& headings) {
  auto* model = new QStandardItemModel(owner);
  model->setHorizontalHeaderLabels(headings);
  return model;
}

QList<QStandardItem*> rowOf(const QStringList& cells) {
  QList<QStandardItem*> row;
  for (const QString& cell : cells) row << new QStandardItem(cell);
  return row;
}

QSpinBox* boundaryBox(int value) {
  auto* box = new QSpinBox;
  box->setRange(1, 100);
  box->setSuffix(QStringLiteral(" %"));
  box->setValue(value);
  return box;
}

int storedBoundary(const UserSettings& settings, const char* key, int otherwise) {
  const std::optional<std::string> value = settings.value(key);
  const int stored = value ? std::atoi(value->c_str()) : 0;
  return stored >= 1 && stored <= 100 ? stored : otherwise;
}

}  // namespace

JournalWindow::JournalWindow(std::vector<JournalPlace> places, QString courseRoot, std::string settingsFile)
    : places_(std::move(places)),
      options_(std::make_unique<QuestionOptions>(std::move(courseRoot))),
      settings_(std::make_unique<UserSettings>(std::move(settingsFile))) {
  setWindowTitle(QStringLiteral("Журнал результатов"));
  setAccessibleName(windowTitle());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(makeFilters());
  auto* pages = new QTabWidget;
  pages->addTab(makeAttemptsPage(), QStringLiteral("&Попытки"));
  pages->addTab(makeQuestionsPage(), QStringLiteral("&Вопросы"));
  pages->addTab(makeMarksPage(), QStringLiteral("&Оценки"));
  layout->addWidget(pages, 1);
  status_ = new QLabel;
  status_->setAccessibleName(QStringLiteral("Состояние"));
  layout->addWidget(status_);
  layout->addWidget(makeButtons());
  new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), this, [this] { close(); });
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
  resize(900, 640);
  load();
}

JournalWindow::~JournalWindow() = default;

QWidget* JournalWindow::makeFilters() {
  auto* filters = new QWidget;
  auto* row = new QHBoxLayout(filters);
  row->setContentsMargins(0, 0, 0, 0);
  const auto labelled = [row](const QString& label, QWidget* field) {
    auto* caption = new QLabel(label);
    caption->setBuddy(field);
    row->addWidget(caption);
    row->addWidget(field);
  };
  place_ = new QComboBox;
  for (const JournalPlace& place : places_) place_->addItem(place.name);
  labelled(QStringLiteral("&Журнал:"), place_);
  group_ = new QComboBox;
  labelled(QStringLiteral("&Класс:"), group_);
  learner_ = new QComboBox;
  learner_->setMinimumContentsLength(16);
  labelled(QStringLiteral("&Ученик:"), learner_);
  allDays_ = new QCheckBox(QStringLiteral("&Все дни"));
  allDays_->setChecked(true);
  row->addWidget(allDays_);
  fromDay_ = new QDateEdit(QDate::currentDate().addDays(-7));
  toDay_ = new QDateEdit(QDate::currentDate());
  for (QDateEdit* day : {fromDay_, toDay_}) {
    day->setCalendarPopup(true);
    day->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    day->setEnabled(false);
    connect(day, &QDateEdit::dateChanged, this, [this] { refresh(); });
  }
  labelled(QStringLiteral("&с"), fromDay_);
  labelled(QStringLiteral("п&о"), toDay_);
  row->addStretch();
  connect(place_, &QComboBox::currentIndexChanged, this, [this] { load(); });
  connect(group_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(learner_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(allDays_, &QCheckBox::toggled, this, [this](bool all) {
    fromDay_->setEnabled(!all);
    toDay_->setEnabled(!all);
    refresh();
  });
  return filters;
}

QWidget* JournalWindow::makeAttemptsPage() {
  attemptRows_ = modelWith(this, {QStringLiteral("Начало"), QStringLiteral("Ученик"), QStringLiteral("Класс"), QStringLiteral("Верно"),
                                  QStringLiteral("Доля"), QStringLiteral("Оценка"), QStringLiteral("Состояние")});
  answerRows_ = modelWith(this, {QStringLiteral("Вопрос"), QStringLiteral("Выбран ответ"), QStringLiteral("Верный ответ"),
                                 QStringLiteral("Итог"), QStringLiteral("Время")});
  auto* split = new QSplitter(Qt::Vertical);
  attemptTable_ = tableOf(attemptRows_, QStringLiteral("Попытки"), 1);
  split->addWidget(attemptTable_);
  split->addWidget(tableOf(answerRows_, QStringLiteral("Ответы выбранной попытки"), 0));
  connect(attemptTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { showAnswers(current.row()); });
  return split;
}

QWidget* JournalWindow::makeQuestionsPage() {
  questionRows_ = modelWith(this, {QStringLiteral("Вопрос"), QStringLiteral("Ответов"), QStringLiteral("Верно"),
                                   QStringLiteral("Чаще всего выбирают неверно")});
  auto* split = new QSplitter(Qt::Vertical);
  questionChart_ = new BarChart(QStringLiteral("Доля верных ответов по вопросам"));
  auto* chartArea = new QScrollArea;
  chartArea->setWidget(questionChart_);
  chartArea->setWidgetResizable(true);
  chartArea->setFocusPolicy(Qt::NoFocus);  // the chart itself takes the focus
  split->addWidget(chartArea);
  split->addWidget(tableOf(questionRows_, QStringLiteral("Вопросы"), 0));
  split->setSizes({260, 300});
  return split;
}

QWidget* JournalWindow::makeMarksPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* bounds = new QFormLayout;
  bounds->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  five_ = boundaryBox(storedBoundary(*settings_, "journal-mark-5", 90));
  four_ = boundaryBox(storedBoundary(*settings_, "journal-mark-4", 70));
  three_ = boundaryBox(storedBoundary(*settings_, "journal-mark-3", 50));
  bounds->addRow(QStringLiteral("«5» от:"), five_);
  bounds->addRow(QStringLiteral("«4» от:"), four_);
  bounds->addRow(QStringLiteral("«3» от:"), three_);
  for (QSpinBox* box : {five_, four_, three_}) connect(box, &QSpinBox::valueChanged, this, [this] { keepBoundaries(); });
  layout->addLayout(bounds);
  markChart_ = new BarChart(QStringLiteral("Распределение оценок завершённых попыток"));
  layout->addWidget(markChart_, 1);
  return page;
}

QWidget* JournalWindow::makeButtons() {
  auto* buttons = new QWidget;
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  auto* reload = new QPushButton(QStringLiteral("Об&новить"));
  auto* csv = new QPushButton(QStringLiteral("Сохранить &CSV…"));
  auto* print = new QPushButton(QStringLiteral("Пе&чать…"));
  auto* close = new QPushButton(QStringLiteral("&Закрыть журнал"));
  connect(reload, &QPushButton::clicked, this, [this] { load(); });
  connect(csv, &QPushButton::clicked, this, [this] { saveCsv(); });
  connect(print, &QPushButton::clicked, this, [this] { this->print(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  row->addWidget(reload);
  row->addStretch();
  for (QPushButton* button : {csv, print, close}) row->addWidget(button);
  return buttons;
}

// The journal is read on a thread of its own; the window learns of the result by its event
// loop, and drops a result that comes after the window or a newer read.
void JournalWindow::load() {
  if (places_.empty()) return;
  const int reading = ++reading_;
  status_->setText(QStringLiteral("Журнал читается…"));
  setWindowTitle(QStringLiteral("Журнал результатов"));
  const auto read = places_[std::size_t(std::max(0, place_->currentIndex()))].read;
  QPointer<JournalWindow> window(this);
  std::thread([window, read, reading] {
    std::string error;
    std::optional<std::vector<journal::Attempt>> attempts = read(error);
    QMetaObject::invokeMethod(qApp, [window, reading, error, found = std::move(attempts)]() mutable {
      if (window) window->loaded(reading, found ? std::move(*found) : std::vector<journal::Attempt>{}, text(error));
    }, Qt::QueuedConnection);
  }).detach();
}

// The window's title names the journal shown once it has been read.
void JournalWindow::loaded(int reading, std::vector<journal::Attempt> attempts, const QString& error) {
  if (reading != reading_) return;
  attempts_ = std::move(attempts);
  fillChoices();
  refresh();
  if (!error.isEmpty()) status_->setText(error);
  setWindowTitle(QStringLiteral("Журнал результатов — ") + place_->currentText());
}

// The classes and students of the journal, to filter by; a choice made stays where it can.
void JournalWindow::fillChoices() {
  const QString group = group_->currentData().toString();
  const QString learner = learner_->currentData().toString();
  QSignalBlocker quietGroup(group_), quietLearner(learner_);
  group_->clear();
  learner_->clear();
  group_->addItem(QStringLiteral("все"), QString());
  learner_->addItem(QStringLiteral("все"), QString());
  std::map<QString, QString> learners;  // by name, for the list's order
  std::set<QString> groups;
  for (const journal::Attempt& attempt : attempts_) {
    if (!attempt.learner.group.empty()) groups.insert(text(attempt.learner.group));
    learners.emplace(text(attempt.learner.name) + QStringLiteral(" (") + text(attempt.learner.id) + QLatin1Char(')'), text(attempt.learner.id));
  }
  for (const QString& name : groups) group_->addItem(name, name);
  for (const auto& [name, id] : learners) learner_->addItem(name, id);
  group_->setCurrentIndex(std::max(0, group_->findData(group)));
  learner_->setCurrentIndex(std::max(0, learner_->findData(learner)));
}

journal::AttemptFilter JournalWindow::filter() const {
  journal::AttemptFilter chosen{group_->currentData().toString().toStdString(), learner_->currentData().toString().toStdString(), {}, {}};
  if (!allDays_->isChecked()) {
    const QString format = QStringLiteral("yyyy-MM-ddTHH:mm:ssZ");
    chosen.from = QDateTime(fromDay_->date(), QTime(0, 0)).toUTC().toString(format).toStdString();
    chosen.to = QDateTime(toDay_->date(), QTime(23, 59, 59)).toUTC().toString(format).toStdString();
  }
  return chosen;
}

journal::MarkBoundaries JournalWindow::boundaries() const {
  return {five_->value() / 100.0, four_->value() / 100.0, three_->value() / 100.0};
}

void JournalWindow::refresh() {
  const journal::AttemptFilter chosen = filter();
  shown_.clear();
  for (const journal::Attempt& attempt : attempts_) {
    if (chosen.admits(attempt)) shown_.push_back(&attempt);
  }
  fillAttempts(shown_);
  fillQuestions(shown_);
  fillMarks(shown_);
  status_->setText(QStringLiteral("Попыток: %1 из %2").arg(shown_.size()).arg(attempts_.size()));
}

void JournalWindow::fillAttempts(const std::vector<const journal::Attempt*>& shown) {
  attemptRows_->removeRows(0, attemptRows_->rowCount());
  const journal::MarkBoundaries marks = boundaries();
  for (const journal::Attempt* attempt : shown) {
    const int mark = attempt->endedAt ? journal::markOf(*attempt, marks) : 0;
    attemptRows_->appendRow(rowOf({localTime(attempt->startedAt), text(attempt->learner.name), text(attempt->learner.group),
                                   QStringLiteral("%1 из %2").arg(journal::rightAnswers(*attempt)).arg(attempt->interactions.size()),
                                   percent(journal::shareOf(*attempt)), mark ? QString::number(mark) : QStringLiteral("—"),
                                   attempt->endedAt ? QStringLiteral("завершена") : QStringLiteral("не завершена")}));
  }
  showAnswers(-1);
}

void JournalWindow::showAnswers(int row) {
  answerRows_->removeRows(0, answerRows_->rowCount());
  if (row < 0 || row >= int(shown_.size())) return;
  const journal::Attempt& attempt = *shown_[std::size_t(row)];
  for (const journal::Interaction& answer : attempt.interactions) {
    const QString question = text(journal::withoutLanguage(answer.description.value_or(answer.id)));
    const QString right = answer.correctResponses.empty() ? QStringLiteral("—")
                                                            : options_->describe(attempt.part, answer.id, answer.correctResponses[0]);
    const QString verdict = answer.result == "correct" ? QStringLiteral("верно")
                            : answer.result == "incorrect" ? QStringLiteral("неверно") : text(answer.result.value_or("—"));
    answerRows_->appendRow(rowOf({question, options_->describe(attempt.part, answer.id, answer.learnerResponse.value_or("")), right,
                                  verdict, seconds(answer.latency)}));
  }
}

void JournalWindow::fillQuestions(const std::vector<const journal::Attempt*>& shown) {
  questionRows_->removeRows(0, questionRows_->rowCount());
  std::vector<BarChart::Bar> bars;
  const std::string part = shown.empty() ? std::string() : shown.front()->part;
  for (const journal::QuestionSummary& question : journal::questionsOf(shown)) {
    const QString wrong = question.commonWrong.empty() ? QStringLiteral("—")
                                                        : QStringLiteral("%1 (%2)").arg(options_->describe(part, question.id, question.commonWrong))
                                                              .arg(question.commonWrongCount);
    questionRows_->appendRow(rowOf({text(question.description.empty() ? question.id : question.description), QString::number(question.answered),
                                    percent(question.shareRight()), wrong}));
    bars.push_back({questionLabel(question.id), question.shareRight(), percent(question.shareRight())});
  }
  questionChart_->setBars(std::move(bars));
}

void JournalWindow::fillMarks(const std::vector<const journal::Attempt*>& shown) {
  const std::array<int, 4> counts = journal::marksOf(shown, boundaries());
  const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
  std::vector<BarChart::Bar> bars;
  for (int mark = 5; mark >= 2; --mark) {
    const int count = counts[std::size_t(mark - 2)];
    bars.push_back({QStringLiteral("«%1»").arg(mark), double(count) / most, QString::number(count)});
  }
  markChart_->setBars(std::move(bars));
}

void JournalWindow::keepBoundaries() {
  settings_->setValue("journal-mark-5", std::to_string(five_->value()));
  settings_->setValue("journal-mark-4", std::to_string(four_->value()));
  settings_->setValue("journal-mark-3", std::to_string(three_->value()));
  fillAttempts(shown_);
  fillMarks(shown_);
}

// What the attempts' table shows, a row each, for a spreadsheet.
void JournalWindow::saveCsv() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить журнал"), folder + QStringLiteral("/журнал.csv"),
                                                    QStringLiteral("Таблица CSV (*.csv)"));
  if (file.isEmpty()) return;
  journal::CsvTable table;
  table.addRow({"Начало", "Ученик", "Логин", "Класс", "Верно", "Вопросов", "Доля, %", "Оценка", "Завершена"});
  const journal::MarkBoundaries marks = boundaries();
  for (const journal::Attempt* attempt : shown_) {
    const std::optional<double> share = journal::shareOf(*attempt);
    const int mark = attempt->endedAt ? journal::markOf(*attempt, marks) : 0;
    table.addRow({localTime(attempt->startedAt).toStdString(), attempt->learner.name, attempt->learner.id, attempt->learner.group,
                  std::to_string(journal::rightAnswers(*attempt)), std::to_string(attempt->interactions.size()),
                  share ? journal::CsvTable::number(*share * 100) : "", mark ? std::to_string(mark) : "", attempt->endedAt ? "да" : "нет"});
  }
  QSaveFile out(file);
  const std::string bytes = table.text();
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !out.commit()) {
    status_->setText(QStringLiteral("Файл не сохранён: ") + out.errorString());
    return;
  }
  status_->setText(QStringLiteral("Сохранено: ") + file);
}

void JournalWindow::print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Журнал результатов"));
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Печать журнала"));
  if (dialog.exec() != QDialog::Accepted) return;
  QTextDocument report;
  report.setHtml(reportHtml());
  report.print(&printer);
}

// The report printed: the attempts shown, each question's share, the marks.
QString JournalWindow::reportHtml() const {
  const auto cell = [](const QString& value) { return QStringLiteral("<td>") + value.toHtmlEscaped() + QStringLiteral("</td>"); };
  QString html = QStringLiteral("<h2>Журнал результатов</h2><p>") + status_->text().toHtmlEscaped() +
                 QStringLiteral("</p><table border=1 cellspacing=0 cellpadding=3><tr>");
  for (int column = 0; column < attemptRows_->columnCount(); ++column) html += cell(attemptRows_->headerData(column, Qt::Horizontal).toString());
  html += QStringLiteral("</tr>");
  for (int row = 0; row < attemptRows_->rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < attemptRows_->columnCount(); ++column) html += cell(attemptRows_->item(row, column)->text());
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table><h3>Вопросы</h3><table border=1 cellspacing=0 cellpadding=3>");
  for (int row = 0; row < questionRows_->rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < questionRows_->columnCount(); ++column) html += cell(questionRows_->item(row, column)->text());
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table><h3>Оценки</h3><p>") + markChart_->accessibleDescription().toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace platform
