#include "shell/CourseJournal.h"

#include <QApplication>
#include <QMetaObject>

#include "platform/html/CourseBrowser.h"
#include "platform/journal/LearnerNameDialog.h"
#include "platform/system/AccountNames.h"
#include "shell/journal/JournalSettings.h"
#include "shell/journal/JournalWriter.h"
#include "shell/journal/ScormRuntime.h"
#include "shell/journal/SharedAccountGate.h"
#include "skin/Desktop.h"

namespace {

// The writer tells of the journal on its own thread; the box is shown on the window's.
journal::JournalWriter::Notice messageBoxOn(skin::Desktop& desktop) {
  return [&desktop](const std::string& notice) {
    if (notice.empty()) return;
    QMetaObject::invokeMethod(qApp, [&desktop, notice] {
      desktop.showMessage({notice, "Журнал результатов", skin::MessageButtons::Ok, skin::MessageIcon::Error});
    }, Qt::QueuedConnection);
  };
}

void askTheStudentsName(std::function<void(std::optional<journal::Learner>)> answered) {
  platform::LearnerNameDialog::ask([answered = std::move(answered)](std::optional<std::pair<QString, QString>> given) {
    if (!given) return answered(std::nullopt);
    answered(journal::Learner{{}, given->first.toStdString(), given->second.toStdString()});
  });
}

}  // namespace

CourseJournal::CourseJournal(const std::string& courseFolder, platform::CourseBrowser& browser, skin::Desktop& desktop) {
  const journal::JournalSettings settings = journal::JournalSettings::read(journal::JournalSettings::machineFile());
  writer_ = std::make_unique<journal::JournalWriter>(journal::SqliteJournal::defaultFile(), messageBoxOn(desktop), settings.server);
  const platform::AccountNames account = platform::currentAccount();
  runtime_ = std::make_unique<journal::ScormRuntime>(courseFolder, journal::Learner{account.login, account.fullName, ""},
                                                     [this](const journal::Attempt& attempt) { writer_->submit(attempt); });
  gate_ = std::make_unique<journal::SharedAccountGate>(*runtime_, settings.isShared(account.login), account.login, askTheStudentsName);
  browser.answerPageRequests("scorm", [this](const std::map<std::string, std::string>& fields, const platform::CourseBrowser::PageReply& reply) {
    gate_->answer(fields, reply);
  });
}

CourseJournal::~CourseJournal() = default;
