#include "platform/html/legacy/PopupWindows.h"

#include <QWebEngineNewWindowRequest>

#include "platform/html/CoursePage.h"
#include "platform/html/CourseView.h"
#include "platform/html/legacy/PopupWindow.h"

namespace platform {

bool wantsPopup(const QWebEngineNewWindowRequest& request) {
  const QSize size = request.requestedGeometry().size();
  return size.width() > 0 && size.height() > 0;
}

PopupWindows::~PopupWindows() {
  for (const QPointer<PopupWindow>& popup : open_) delete popup.data();
}

void PopupWindows::open(CoursePage& opener, QWebEngineNewWindowRequest& request) {
  open_.removeAll(nullptr);
  if (open_.size() >= mostAtOnce) {
    opener.view().notice("Открыто слишком много окон страницы: закройте одно из них");
    return;
  }
  auto* popup = new PopupWindow(browser_, opener.view(), request.requestedGeometry());  // frees itself on closing
  open_.append(popup);
  popup->view().page()->acceptAsNewWindow(request);
  popup->show();
}

}  // namespace platform
