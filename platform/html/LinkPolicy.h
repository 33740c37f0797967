#pragma once

#include <QUrl>
#include <chrono>
#include <functional>
#include <string>

#include "skin/Desktop.h"

namespace platform {

// What becomes of a followed link that leaves the course pages. The lesson view itself shows
// nothing but course pages: a web or mail address is opened by the desktop's own browser or
// mailer once the student agrees to it, a shell action is handed to the shell, and every
// other address is refused with a notice.
class LinkPolicy {
 public:
  // An action with its argument: ("watch-video", ""), or ("play-clip", the clip's path
  // relative to the course's animation folder).
  using ActionHandler = std::function<void(const std::string& action, const std::string& argument)>;

  explicit LinkPolicy(skin::Desktop& desktop);

  // The shell's handler of the actions pages may ask for (ulix://shell/watch-video).
  void onShellAction(ActionHandler handler) { actionHandler_ = std::move(handler); }

  // Follows an address that is not a course page.
  void follow(const QUrl& address);
  // Plays a clip of the course in the viewer, as the shell's own buttons do.
  void playClip(const std::string& pathFromAnimation);
  // Tells the student that a file of the course cannot be opened from a lesson.
  void refuseFile(const QString& name);

 private:
  void openExternally(const QUrl& address);
  void runShellAction(const std::string& action, const std::string& argument = {});
  void refuse(const QUrl& address);

  skin::Desktop& desktop_;
  ActionHandler actionHandler_;
  std::chrono::steady_clock::time_point lastAction_{};
};

}  // namespace platform
