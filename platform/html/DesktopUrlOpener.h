#pragma once

#include <QUrl>

namespace platform {

// Hands a web or mail address to the desktop's own browser or mailer through its URL opener,
// xdg-open, found in the absolute folders of PATH (never in the current directory or the
// course folder, where a planted program could wait). The address is passed as one argument,
// encoded, with no shell in between. Returns false when there is no opener or it cannot start.
bool openWithDesktop(const QUrl& address);

}  // namespace platform
