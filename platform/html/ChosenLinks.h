#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineScript>
#include <optional>

namespace platform {

// The links the student chooses in a page, told by a script of the shell's own world
// (chosen-links.js) with a token of the page's own, which no script of the page knows. Only such
// a link leads out of the course pages; a script's navigation never does.
class ChosenLinks {
 public:
  ChosenLinks();

  // The script to run in every frame of the page.
  QWebEngineScript script() const;
  // The address of the link the student chose, when the console line tells one with the token.
  std::optional<QUrl> chosen(const QString& consoleLine) const;

 private:
  QString token_;
};

}  // namespace platform
