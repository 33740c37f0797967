#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

// The texts of a self-test question's options, read from its page in the course, so that the
// teacher sees what a student chose, not only its letter: the course's self-test reports an
// answer as interaction "q<N>" with the option's letter (a, b, c, …), and question N is the
// page <part>/<NNN>.htm. For any other page's answers there are none, and the window shows
// the response as the page gave it.
// The pages are read from the course beside the program, whatever course an attempt names:
// an attempt on the school's server is a student's report, and names no file for the
// teacher's machine to open.
class QuestionOptions {
 public:
  explicit QuestionOptions(QString courseRoot) : courseRoot_(std::move(courseRoot)) {}

  // The option's text, or the response itself where no page tells it.
  QString describe(const std::string& part, const std::string& question, const std::string& response);

 private:
  QStringList optionsOf(const QString& pageFile);

  QString courseRoot_;
  QHash<QString, QStringList> pages_;
};

}  // namespace platform
