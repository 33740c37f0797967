#pragma once

#include <QWebEngineView>
#include <functional>
#include <set>
#include <string>

#include "platform/html/StoppedPageNotice.h"
#include "platform/html/WindowFlood.h"

namespace platform {

class CourseBrowser;
class CoursePage;
class PageMedia;
class RendererMemoryWatch;

// A view of course pages under the rules every course page lives by, whichever window shows
// it (the lesson and help views, a page's popups and modal dialogs): the course scheme and the
// request filter of the browser's profile, the link policy and the page's dialogs (CoursePage),
// the memory watch with the notice of a stopped page, the pages' clips and sounds (PageMedia),
// and the student's own clicks and keys, which alone let a link leave the course.
class CourseView : public QWebEngineView {
 public:
  CourseView(CourseBrowser& browser, QWidget* parent);
  ~CourseView() override;

  CourseBrowser& browser() const { return browser_; }
  CoursePage& coursePage() const { return *page_; }
  PageMedia& media() const { return *media_; }
  // How the page shown opens windows of its own; counted afresh for each document.
  WindowFlood& windowFlood() { return windowFlood_; }
  // Ends the page's renderer, which opened windows without end, with the stopped-page notice.
  void stopForWindows();

  // Loads a course address, after the page now shown is left.
  void open(const QUrl& address);

  // What the view tells the student in passing, such as that a page's VBScript cannot run;
  // a view without a status line says nothing.
  void onNotice(std::function<void(const std::string&)> handler) { noticeHandler_ = std::move(handler); }
  void notice(const std::string& text) const;
  // The same notice is given once for each page shown.
  void noticeOncePerPage(const std::string& text);
  bool noticedOnThisPage(const std::string& text) const { return noticed_.count(text) != 0; }
  // What the page's script writes to its status line (window.status, window.defaultStatus).
  void onPageStatus(std::function<void(const std::string&)> handler) { pageStatusHandler_ = std::move(handler); }
  void pageStatus(const std::string& text) const {
    if (pageStatusHandler_) pageStatusHandler_(text);
  }
  // The pointer came over the page, into any of the engine's widgets inside the view.
  void onPointerEntered(std::function<void()> handler) { pointerEntered_ = std::move(handler); }

  // The window of a popup or a modal dialog closes when its page asks to; other views stay.
  void onCloseRequest(std::function<void()> handler) { closeHandler_ = std::move(handler); }
  void requestClose() const;

  // A document loaded in one of the page's frames, which the engine reports to nobody else.
  virtual void frameLoaded() {}
  // The shell's script is about to give a self-test page its heading as its title, for readers.
  virtual void namingForReaders() {}

 protected:
  // The page is left before every navigation the view starts: its dialogs are over, its
  // clips stop, and the notice of a stopped page goes (the navigation starts a new renderer).
  void leavePage();
  // A press or key in the view's input widgets is the student acting; the pointer's entering
  // them is told.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The engine draws into a widget of its own with a window that is never shown.
  void childEvent(QChildEvent* event) override;

 private:
  void keepReaderOffTheLeftPage();
  bool leavesDocument(const QUrl& address) const;
  void rendererEnded(QWebEnginePage::RenderProcessTerminationStatus status);

  CourseBrowser& browser_;
  StoppedPageNotice* notice_ = nullptr;  // once a page has stopped; owned by this view as its Qt child
  CoursePage* page_;                  // owned by this view as its Qt child
  RendererMemoryWatch* memoryWatch_;  // owned by the page
  PageMedia* media_;                  // owned by this view as its Qt child
  std::function<void(const std::string&)> noticeHandler_;
  std::function<void(const std::string&)> pageStatusHandler_;
  std::function<void()> pointerEntered_;
  std::function<void()> closeHandler_;
  WindowFlood windowFlood_;
  bool stoppedForWindows_ = false;
  QUrl noticedPage_;
  std::set<std::string> noticed_;
};

}  // namespace platform
