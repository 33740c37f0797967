#pragma once

#include <QString>

namespace platform {

class CourseView;

// What the legacy script of a page tells the shell, as console lines of its own marker
// followed by a JSON object: a notice for the student ({"notice": "vbscript"}), what the page
// writes to its status line ({"status": "..."}), a request of
// the page's clips and sounds ({"media": ...}, see PageMedia), and a modal dialog's page that
// closes itself ({"dialog": "close"}). A page's own script can write such lines too, so each
// is only a request, checked as any other input from the page.
bool isPageMessage(const QString& consoleLine);
void handlePageMessage(CourseView& view, const QString& consoleLine);

}  // namespace platform
