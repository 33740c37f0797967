#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

// Tells whether the display panel can be seen, at once and whenever that changes: the
// panel or its window shown, hidden or closed.
class PanelWatcher : public QObject {
 public:
  PanelWatcher(QWidget& panel, std::function<void(bool shown)> onChange);
  ~PanelWatcher() override;

  bool panelShown() const { return panel_ && panel_->isVisible(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> panel_;
  std::function<void(bool)> onChange_;
};

}  // namespace platform
