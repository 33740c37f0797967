#pragma once

#include <QString>
#include <QUrl>

namespace platform {

class CourseView;

// What a course file is to a link that leads to it. Pages of the disc's era link straight to
// their clips and sounds, which the old browser handed to its media player.
enum class CourseFileKind {
  Page,   // what the view shows itself: pages, text, pictures, style sheets, scripts
  Clip,   // a video clip (.avi, .mpg, ...), played in the viewer
  Sound,  // a sound (.wav, .mid, ...), played in the page
  Other,  // anything else (.doc, .pdf, .exe, ...), which a lesson does not open
};

CourseFileKind courseFileKindOf(const QUrl& courseAddress);

// Follows the student's link to a course file the view does not show: a clip starts the
// viewer, as the shell's panel buttons do; a sound plays in the page; anything else is refused
// with a notice that names it, as is a file that does not lie in the course.
void followCourseFileLink(CourseView& view, const QUrl& courseAddress);

// A clip's path for the viewer's argument: relative to the course's animation folder
// ("x.avi", "../video/x.avi"), and never one that reads as an option.
QString clipArgumentFor(const QString& clipFile, const QString& contentRoot);

}  // namespace platform
