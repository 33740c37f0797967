#include "platform/html/legacy/CourseFileLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "platform/html/CourseBrowser.h"
#include "platform/html/CourseView.h"
#include "platform/html/legacy/PageMedia.h"

namespace platform {

namespace {

const QSet<QString> clipSuffixes{"avi", "mpg", "mpeg", "mpe", "m1v", "mov", "qt", "asf", "wmv", "mp4", "m4v"};
const QSet<QString> soundSuffixes{"wav", "mid", "midi", "rmi", "mp3", "au", "snd", "aif", "aiff", "aifc", "wma"};
const QSet<QString> pageSuffixes{"htm", "html", "shtml", "xml", "txt", "css", "js", "jpg", "jpeg",
                                 "gif", "png", "bmp", "ico", "svg", "webp"};

QString suffixOf(const QUrl& address) {
  return QFileInfo(address.path(QUrl::FullyDecoded)).suffix().toLower();
}

}  // namespace

CourseFileKind courseFileKindOf(const QUrl& courseAddress) {
  const QString suffix = suffixOf(courseAddress);
  if (suffix.isEmpty() || pageSuffixes.contains(suffix)) return CourseFileKind::Page;
  if (clipSuffixes.contains(suffix)) return CourseFileKind::Clip;
  if (soundSuffixes.contains(suffix)) return CourseFileKind::Sound;
  return CourseFileKind::Other;
}

QString clipArgumentFor(const QString& clipFile, const QString& contentRoot) {
  const QString relative = QDir(QDir(contentRoot).filePath(QStringLiteral("animation"))).relativeFilePath(clipFile);
  return relative.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + relative : relative;
}

void followCourseFileLink(CourseView& view, const QUrl& courseAddress) {
  CourseBrowser& browser = view.browser();
  const QString name = QFileInfo(courseAddress.path(QUrl::FullyDecoded)).fileName();
  const QString file = courseFileFor(courseAddress, browser.contentRoot());
  const CourseFileKind kind = courseFileKindOf(courseAddress);
  if (file.isEmpty() || kind == CourseFileKind::Other || kind == CourseFileKind::Page) {
    browser.links().refuseFile(name);
  } else if (kind == CourseFileKind::Clip) {
    browser.links().playClip(clipArgumentFor(file, browser.contentRoot()).toStdString());
  } else {
    view.media().playSound(courseAddress);
  }
}

}  // namespace platform
