#pragma once

#include <QWidget>

#include "skin/Control.h"
#include "skin/Form.h"

namespace platform {

// The native surface of a skinned window or of a windowed panel. It paints the graphic
// controls that lie on it and is the one place where Qt's pointer input becomes the skin's:
// positions in window coordinates, the button, and whether the left button is held.
class SurfaceWidget : public QWidget {
 public:
  // surface is null for the window itself.
  SurfaceWidget(skin::Form& form, const skin::Control* surface, QWidget* parent);

  skin::Form& form() const { return form_; }
  const skin::Control* surface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The pointer in the window's client coordinates, from its screen position and where
  // the window is, so that a drag stays exact while the window system catches up.
  skin::Point windowPoint(const QMouseEvent& event) const;
  void updateCursor();

  skin::Form& form_;
  const skin::Control* surface_;
};

}  // namespace platform
