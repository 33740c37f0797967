#include "platform/html/legacy/PopupWindow.h"

#include <QScreen>
#include <QVBoxLayout>

#include "platform/html/CourseView.h"
#include "platform/html/WindowKeys.h"
#include "platform/window/WindowPlacement.h"

namespace platform {

namespace {

// A page cannot ask for a window too small to read or larger than the screen.
constexpr QSize smallestPopup{100, 60};

}  // namespace

PopupWindow::PopupWindow(CourseBrowser& browser, QWidget& opener, const QRect& requested)
    : QWidget(opener.window(), Qt::Dialog) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);  // owned by this window
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSizeConstraint(QLayout::SetNoConstraint);  // the page's size is the one it asked for
  view_ = new CourseView(browser, this);
  layout->addWidget(view_);
  connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) { setWindowTitle(title); });
  view_->onCloseRequest([this] { close(); });
  new WindowKeys(*this, [this] { close(); });  // owned by this window
  place(opener, requested);
}

void PopupWindow::place(QWidget& opener, const QRect& requested) {
  QScreen* screen = opener.screen();
  const QRect available = screen->availableGeometry();
  const QSize size = requested.size().expandedTo(smallestPopup).boundedTo(available.size());
  const QRect openerWindow = opener.window()->frameGeometry();
  const QPoint asked = requested.topLeft().isNull() ? openerWindow.center() - QPoint(size.width() / 2, size.height() / 2)
                                                    : screen->geometry().topLeft() + requested.topLeft();
  resize(size);
  move(placeOnScreen(asked - screen->geometry().topLeft(), size, screen->geometry(), available,
                     screen->devicePixelRatio()));
}


}  // namespace platform
