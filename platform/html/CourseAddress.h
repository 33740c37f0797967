#pragma once

#include <QUrl>

namespace platform {

// What an address met in a lesson page is, to the lesson view.
enum class AddressKind {
  Course,       // ulix://course/...: a file of the course, served by the course scheme
  PageContent,  // data: and blob:, content the page holds itself, which reads nothing outside
  ShellAction,  // ulix://shell/<action>: something the shell does, such as starting the viewer
  External,     // http:, https: and mailto:, opened by the desktop's own programs on a click
  Refused,      // everything else: file:, ws:, ftp:, other hosts of ulix:, unknown schemes
};

AddressKind kindOf(const QUrl& address);

// The action a ShellAction address names ("watch-video"); empty for any other address.
QString shellActionOf(const QUrl& address);

// A page's script asks the shell itself at ulix://course/ulix-shell/<request> (a modal dialog
// that the script waits for): an address of the course's own origin, which no file of the
// course is served from. Each view's page marks such a request with the view it came from,
// in the header named here.
bool isShellRequest(const QUrl& address);
QString shellRequestOf(const QUrl& address);
const QByteArray& shellRequestViewHeader();

}  // namespace platform
