#pragma once

#include <QPointer>
#include <QWebEngineProfile>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/html/CourseRequestFilter.h"
#include "platform/html/CourseScheme.h"
#include "platform/html/LinkPolicy.h"
#include "platform/html/legacy/CourseCookies.h"
#include "platform/html/legacy/CourseUserData.h"
#include "platform/html/legacy/FrameLifelines.h"
#include "platform/window/WindowedControlFactory.h"
#include "skin/Desktop.h"

class QWebEngineUrlRequestJob;

namespace platform {

class CourseView;
class ModalDialogs;
class PopupWindows;

// What the shell's HTML views share: an off-the-record engine profile (nothing the pages do
// is kept between runs) that reads the course through the course scheme and lets the pages
// reach nothing else, the policy for links that leave the course, and what pages of the
// disc's era open besides their view (popups, modal dialogs, the players of their clips).
// Make it after the QApplication and before any window, and keep it until every view is
// gone; the engine starts with it.
class CourseBrowser {
 public:
  CourseBrowser(const std::string& contentRoot, skin::Desktop& desktop);
  ~CourseBrowser();

  // Makes an HTML view for a control of kind html.
  WindowedControlFactory viewFactory();

  // The shell's handler of what course pages may ask of it by a link: the actions
  // (ulix://shell/watch-video) and the course's clips ("play-clip" with the clip's path
  // relative to the course's animation folder). Such a link starts nothing else.
  void onShellAction(LinkPolicy::ActionHandler handler) { links_.onShellAction(std::move(handler)); }

  // What a page's script may ask the shell at ulix://course/ulix-shell/<name>?<fields>: the
  // handler gets the fields, decoded, and replies with a JSON text, at once or later (the
  // script waits meanwhile); a reply after the page has gone is dropped.
  using PageReply = std::function<void(const std::string& json)>;
  using PageRequestHandler = std::function<void(const std::map<std::string, std::string>& fields, PageReply reply)>;
  void answerPageRequests(const QString& name, PageRequestHandler handler) { pageRequests_[name] = std::move(handler); }

  QWebEngineProfile& profile() { return *profile_; }
  LinkPolicy& links() { return links_; }
  skin::Desktop& desktop() { return desktop_; }
  const QString& contentRoot() const { return contentRoot_; }
  PopupWindows& popups() { return *popups_; }
  // Whether the kernel caps the memory of the pages' renderers (see RendererMemoryWatch.h).
  bool renderersCapped() const { return renderersCapped_; }
  // The program that plays the pages' clips and sounds, beside the shell.
  QString pagePlayerProgram() const { return contentRoot_ + QStringLiteral("modules/ulix-page-player"); }
  // The program that plays their Flash movies, beside the shell.
  QString moviePlayerProgram() const { return contentRoot_ + QStringLiteral("modules/ulix-movie-player"); }
  // The frames of its views whose clips play, by the lifelines they hold.
  FrameLifelines& frameLifelines() { return lifelines_; }

  // The views now open, by the number their requests to the shell carry.
  int registerView(CourseView& view);
  void unregisterView(int number) { views_.erase(number); }
  CourseView* view(int number) const;

  // Before the QApplication: registers the course scheme and sets up how the engine starts.
  static void prepare();

 private:
  void answerPageRequest(QWebEngineUrlRequestJob& job, const PageRequestHandler& handler);
  void answerLegacyPart(QWebEngineUrlRequestJob& job);

  skin::Desktop& desktop_;
  QString contentRoot_;
  // Declared before the profile, which uses them until it is gone.
  LinkPolicy links_;
  CourseRequestFilter requestFilter_;
  std::unique_ptr<CourseSchemeHandler> scheme_;
  std::unique_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<ModalDialogs> modalDialogs_;
  std::unique_ptr<PopupWindows> popups_;
  CourseCookies cookies_;
  CourseUserData userData_;
  FrameLifelines lifelines_;
  std::map<QString, PageRequestHandler> pageRequests_;
  bool renderersCapped_;  // set once the profile has started the engine
  std::map<int, QPointer<CourseView>> views_;
  int lastViewNumber_ = 0;
};

}  // namespace platform
