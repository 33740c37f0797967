#include "platform/diagram/OrbitalDiagramView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace platform {

namespace {

const QColor light(193, 212, 255);
const QColor dark(68, 89, 172);
const QColor electron(200, 40, 40);
constexpr double cellSize = 34.0;
constexpr int animationMilliseconds = 1400;
const char* const levelNames[] = {"3s", "3p", "3d"};
const int cellsOf[] = {1, 3, 5};
const double columnOf[] = {70.0, 160.0, 310.0};  // left edge of each sublevel's cells

}  // namespace

OrbitalDiagramView::OrbitalDiagramView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  frameTimer_.setInterval(30);
  connect(&frameTimer_, &QTimer::timeout, this, [this] {
    if (animationProgress() >= 1.0) frameTimer_.stop();
    update();
  });
}

void OrbitalDiagramView::showScene(const OrbitalScene& scene) {
  scene_ = scene;
  elapsed_.restart();
  if (scene_.movingElectron) frameTimer_.start();
  else frameTimer_.stop();
  update();
}

double OrbitalDiagramView::animationProgress() const {
  if (!scene_.movingElectron || !elapsed_.isValid()) return 1.0;
  return std::min(1.0, static_cast<double>(elapsed_.elapsed()) / animationMilliseconds);
}

// Energies grow upwards; the lowest level sits near the bottom, the highest near the top.
double OrbitalDiagramView::levelY(int sublevel) const {
  const auto [low, high] = std::minmax_element(scene_.levelEnergies.begin(), scene_.levelEnergies.end());
  const double span = *high - *low;
  const double share = span > 0 ? (scene_.levelEnergies[static_cast<std::size_t>(sublevel)] - *low) / span : 0.5;
  const double top = 24.0;
  const double bottom = height() - 24.0 - cellSize;
  return bottom - share * (bottom - top);
}

QRectF OrbitalDiagramView::cellRect(int sublevel, int cell) const {
  return {columnOf[sublevel] + cell * cellSize, levelY(sublevel), cellSize, cellSize};
}

void OrbitalDiagramView::drawArrow(QPainter& painter, QPointF centre, bool up) const {
  const double half = cellSize * 0.36;
  const double direction = up ? -1.0 : 1.0;
  const QPointF tip = centre + QPointF(0, direction * half);
  const QPointF tail = centre - QPointF(0, direction * half);
  painter.setPen(QPen(electron, 2.4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(tail, tip);
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip + QPointF(-5, -direction * 7));
  head.lineTo(tip + QPointF(5, -direction * 7));
  head.closeSubpath();
  painter.fillPath(head, electron);
}

// A cell with its electrons: one arrow up, a pair up and down.
void OrbitalDiagramView::drawCell(QPainter& painter, int sublevel, int cell, int electrons) const {
  const QRectF box = cellRect(sublevel, cell);
  painter.setPen(QPen(dark, 2));
  painter.setBrush(electrons == 1 ? QColor(255, 244, 200) : Qt::white);
  painter.drawRect(box);
  const QPointF centre = box.center();
  if (electrons == 1) drawArrow(painter, centre, true);
  if (electrons == 2) {
    drawArrow(painter, centre - QPointF(cellSize * 0.18, 0), true);
    drawArrow(painter, centre + QPointF(cellSize * 0.18, 0), false);
  }
}

void OrbitalDiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), light);
  // The energy axis.
  painter.setPen(QPen(dark, 2));
  painter.drawLine(QPointF(30, height() - 16), QPointF(30, 12));
  painter.drawLine(QPointF(30, 12), QPointF(25, 22));
  painter.drawLine(QPointF(30, 12), QPointF(35, 22));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(15);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QPointF(40, 24), QStringLiteral("E"));

  const double progress = animationProgress();
  std::array<std::array<int, 5>, 3> electrons{};
  std::copy(scene_.s.begin(), scene_.s.end(), electrons[0].begin());
  std::copy(scene_.p.begin(), scene_.p.end(), electrons[1].begin());
  std::copy(scene_.d.begin(), scene_.d.end(), electrons[2].begin());
  // The scene holds the state after the promotion: while the electron travels, it has left
  // its start cell and has not yet reached its end cell.
  const bool travelling = scene_.movingElectron && progress < 1.0;
  if (travelling) {
    const auto& to = scene_.movingElectron->second;
    electrons[static_cast<std::size_t>(to.first)][static_cast<std::size_t>(to.second)] -= 1;
  }
  for (int sublevel = 0; sublevel < 3; ++sublevel) {
    painter.setPen(dark);
    painter.drawText(QPointF(columnOf[sublevel], levelY(sublevel) - 6), QString::fromLatin1(levelNames[sublevel]));
    for (int cell = 0; cell < cellsOf[sublevel]; ++cell)
      drawCell(painter, sublevel, cell, std::max(0, electrons[static_cast<std::size_t>(sublevel)][static_cast<std::size_t>(cell)]));
  }
  if (travelling) {
    const auto [from, to] = *scene_.movingElectron;
    const QPointF start = cellRect(from.first, from.second).center() + QPointF(cellSize * 0.18, 0);
    const QPointF end = cellRect(to.first, to.second).center();
    const double eased = progress * progress * (3 - 2 * progress);
    drawArrow(painter, start + (end - start) * eased, eased > 0.5);
  }
}

}  // namespace platform
