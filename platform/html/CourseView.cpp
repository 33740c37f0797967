#include "platform/html/CourseView.h"

#include <QAccessible>
#include <QApplication>
#include <QChildEvent>
#include <QWebEngineLoadingInfo>
#include <QWindow>
#include <csignal>
#include <utility>

#include "platform/html/CourseBrowser.h"
#include "platform/html/CoursePage.h"
#include "platform/html/RendererMemoryWatch.h"
#include "platform/html/legacy/PageMedia.h"

namespace platform {

CourseView::CourseView(CourseBrowser& browser, QWidget* parent)
    : QWebEngineView(parent), browser_(browser) {
  page_ = new CoursePage(browser, *this);  // owned by this view as its Qt child
  setPage(page_);
  memoryWatch_ = new RendererMemoryWatch(*page_, browser.renderersCapped());  // owned by the page
  media_ = new PageMedia(*this);                   // owned by this view as its Qt child
  setContextMenuPolicy(Qt::NoContextMenu);
  connect(page_, &QWebEnginePage::windowCloseRequested, this, [this] { requestClose(); });
  connect(page_, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) { rendererEnded(status); });
  connect(page_, &QWebEnginePage::loadStarted, this, [this] { keepReaderOffTheLeftPage(); });
  connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& loading) {
    if (loading.status() != QWebEngineLoadingInfo::LoadStartedStatus || !leavesDocument(loading.url())) return;
    media_->closeAll();
    windowFlood_.pageLeft();
  });
  qApp->installEventFilter(this);
}

CourseView::~CourseView() = default;

void CourseView::open(const QUrl& address) {
  leavePage();
  load(address);
}

void CourseView::notice(const std::string& text) const {
  if (noticeHandler_) noticeHandler_(text);
}

void CourseView::noticeOncePerPage(const std::string& text) {
  if (page_->url() != noticedPage_) {
    noticedPage_ = page_->url();
    noticed_.clear();
  }
  if (noticed_.insert(text).second) notice(text);
}

void CourseView::requestClose() const {
  if (closeHandler_) closeHandler_();
}

void CourseView::leavePage() {
  page_->leaving();
  media_->closeAll();
  if (notice_) notice_->hide();
  memoryWatch_->forget();
}

// Whatever the page's script does, the engine's own report of a main-frame navigation ends
// the players of the document it leaves; a move to an anchor of the same document keeps them.
bool CourseView::leavesDocument(const QUrl& address) const {
  if (!CoursePage::shownInView(address, true)) return false;
  const QUrl shown = page_->url();
  const bool toAnchor = address.hasFragment() && address.adjusted(QUrl::RemoveFragment) == shown.adjusted(QUrl::RemoveFragment);
  return !toAnchor;
}

void CourseView::stopForWindows() {
  const qint64 renderer = page_->renderProcessPid();
  if (renderer <= 0) return;
  stoppedForWindows_ = true;
  kill(static_cast<pid_t>(renderer), SIGKILL);
}

void CourseView::rendererEnded(QWebEnginePage::RenderProcessTerminationStatus status) {
  media_->closeAll();
  windowFlood_.pageLeft();
  const bool forWindows = std::exchange(stoppedForWindows_, false);
  if (status == QWebEnginePage::NormalTerminationStatus) return;
  // Made when a page first stops: its styled label would take the shell's memory from the start.
  if (!notice_) notice_ = new StoppedPageNotice(*this, [this] { leavePage(), reload(); });
  using Cause = StoppedPageNotice::Cause;
  notice_->showFor(forWindows ? Cause::Windows : memoryWatch_->endedForMemory() ? Cause::Memory : Cause::Crashed);
}

// The engine's input widgets lie inside the view, at a depth of its own choosing, so the
// student's presses are watched for the whole application and kept when they land in the view.
bool CourseView::eventFilter(QObject* watched, QEvent* event) {
  const bool acting = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
  if (acting && event->spontaneous()) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool onNotice = notice_ && (widget == notice_ || notice_->isAncestorOf(widget));
    if (widget && (widget == this || isAncestorOf(widget)) && !onNotice) page_->studentActed();
  } else if (event->type() == QEvent::Enter && pointerEntered_ && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget == this || isAncestorOf(widget)) pointerEntered_();
  }
  return QWebEngineView::eventFilter(watched, event);
}

// A screen reader's focus stays on the link followed until the new page takes it; when the
// old page's objects are gone by then, the reader cannot tell the two apart and says nothing
// of the new page. The focus is put on the view itself while the page changes.
void CourseView::keepReaderOffTheLeftPage() {
  if (!QAccessible::isActive()) return;
  QWidget* focused = QApplication::focusWidget();
  if (!focused || (focused != this && !isAncestorOf(focused))) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

// The engine's widget composes the page in a window that is never shown, yet a screen reader
// lists every window of the application as a frame of its own ('Offscreen', empty). Windows
// of the kind a reader's list leaves out are popups: that window is made one, which changes
// nothing else, as it is never shown.
void CourseView::childEvent(QChildEvent* event) {
  QWebEngineView::childEvent(event);
  if (event->type() != QEvent::ChildPolished) return;
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (window->inherits("QQuickWidgetOffscreenWindow") && window->type() != Qt::Popup)
      window->setFlags((window->flags() & ~Qt::WindowType_Mask) | Qt::Popup);
}

}  // namespace platform
