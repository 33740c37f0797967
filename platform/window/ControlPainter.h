#pragma once

#include <QImage>
#include <QPainter>

#include "skin/Control.h"

namespace platform {

// Draws the graphic controls of a surface: pictures, labels and flat buttons, each in its
// own rectangle of the surface.
class ControlPainter {
 public:
  explicit ControlPainter(QPainter& painter) : painter_(painter) {}

  void paint(const skin::Control& control);
  // A panel's caption, centred in the panel where nothing covers it.
  void paintPanelCaption(const skin::Control& panel);
  // The ring round the control that has the keyboard focus, in the skin's two colours:
  // round the hot zone of a round button, inside the edge of anything else.
  void paintFocusRing(const skin::Control& control);

  // A view of the skin picture's pixels; the picture outlives every paint.
  static QImage imageFor(const skin::Picture& picture);
  // The picture as the painter's device shows it most sharply.
  QImage sharpestImageFor(const skin::Picture& picture) const;

 private:
  // The picture at its own size with its top-left corner at `at`.
  void drawUnscaled(const QPoint& at, const QImage& image);
  void paintPicture(const skin::Control& control, const QRect& area);
  void paintLabel(const skin::Control& control, const QRect& area);
  void paintFlatButton(const skin::Control& control, const QRect& area);

  QPainter& painter_;
};

}  // namespace platform
