#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "platform/diagram/OrbitalDiagram.h"

namespace platform {

// The orbital box diagram drawn with Qt: an energy axis, the 3s, 3p and 3d levels at
// heights proportional to their energies, a cell per orbital, electrons as arrows.
class OrbitalDiagramView : public QWidget, public OrbitalDiagram {
 public:
  explicit OrbitalDiagramView(QWidget* parent);

  void showScene(const OrbitalScene& scene) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF cellRect(int sublevel, int cell) const;
  double levelY(int sublevel) const;
  double animationProgress() const;
  void drawArrow(QPainter& painter, QPointF centre, bool up) const;
  void drawCell(QPainter& painter, int sublevel, int cell, int electrons) const;

  OrbitalScene scene_;
  QTimer frameTimer_;
  QElapsedTimer elapsed_;
};

}  // namespace platform
