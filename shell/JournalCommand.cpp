#include "shell/JournalCommand.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <filesystem>

#include "platform/journal/JournalWindow.h"
#include "platform/system/UserSettings.h"
#include "shell/journal/JournalSettings.h"
#include "shell/journal/ServerJournal.h"
#include "shell/journal/SqliteJournal.h"

namespace {

platform::JournalPlace serverPlace(const std::string& server) {
  return {QStringLiteral("сервер школы"), [server](std::string& error) {
            journal::ServerJournal journal(server);
            std::optional<std::vector<journal::Attempt>> found = journal.attempts();
            if (!found) error = journal.error();
            return found;
          }};
}

platform::JournalPlace machinePlace(const std::string& file) {
  return {QStringLiteral("этот компьютер"), [file](std::string& error) -> std::optional<std::vector<journal::Attempt>> {
            if (!std::filesystem::exists(file)) {
              error = "На этом компьютере самопроверку ещё не проходили.";
              return std::vector<journal::Attempt>{};
            }
            journal::SqliteJournal journal(file, journal::SqliteJournal::Opening::Beside);
            if (!journal.isOpen()) {
              error = journal.error();
              return std::nullopt;
            }
            return journal.attempts();
          }};
}

}  // namespace

int openJournalWindow(int argc, char* argv[], const std::string& programFolder) {
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // Qt's own dialogs (the print window, the calendar, the file dialog) in Russian.
  QTranslator russian;
  if (russian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&russian);
  }
  const journal::JournalSettings settings = journal::JournalSettings::read(journal::JournalSettings::machineFile());
  std::vector<platform::JournalPlace> places;
  if (!settings.server.empty()) places.push_back(serverPlace(settings.server));
  places.push_back(machinePlace(journal::SqliteJournal::defaultFile()));
  platform::JournalWindow window(std::move(places), QString::fromStdString(programFolder), platform::UserSettings::defaultPath());
  window.show();
  // Opened by the teacher's own command: it takes the keyboard at once, even without a window manager.
  window.activateWindow();
  return application.exec();
}
