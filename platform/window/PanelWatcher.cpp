#include "platform/window/PanelWatcher.h"

#include <QEvent>

namespace platform {

PanelWatcher::PanelWatcher(QWidget& panel, std::function<void(bool)> onChange)
    : panel_(&panel), onChange_(std::move(onChange)) {
  panel.installEventFilter(this);
}

PanelWatcher::~PanelWatcher() {
  if (panel_) panel_->removeEventFilter(this);
}

// A window shown or hidden sends these to each of its visible children, the panel among them.
bool PanelWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) onChange_(panelShown());
  return false;
}

}  // namespace platform
