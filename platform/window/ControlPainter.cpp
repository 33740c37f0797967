#include "platform/window/ControlPainter.h"

#include "platform/window/FontMapping.h"
#include "skin/RoundButtons.h"

#include <algorithm>
#include <cmath>

namespace platform {

QImage ControlPainter::imageFor(const skin::Picture& picture) {
  return QImage(picture.bytes().data(), picture.width(), picture.height(),
                static_cast<qsizetype>(skin::Picture::rowBytes(picture.width())), QImage::Format_RGB888);
}

// On a screen of two or more device pixels per pixel the double-size picture is drawn, at the
// picture's own size in the window's pixels, so that outlines and hot zones stay where they are.
QImage ControlPainter::sharpestImageFor(const skin::Picture& picture) const {
  const skin::Picture* larger = painter_.device()->devicePixelRatio() >= 1.5 ? picture.doubleSize() : nullptr;
  if (!larger) return imageFor(picture);
  QImage image = imageFor(*larger);
  image.setDevicePixelRatio(2.0);
  return image;
}

void ControlPainter::paint(const skin::Control& control) {
  const skin::Rect r = control.rect();
  const QRect area(r.left, r.top, r.width, r.height);
  switch (control.kind()) {
    case skin::ControlKind::Picture: paintPicture(control, area); break;
    case skin::ControlKind::Label: paintLabel(control, area); break;
    case skin::ControlKind::FlatButton: paintFlatButton(control, area); break;
    default: break;
  }
}

// Qt shares the drawing of a tall picture among a pool of threads, which it starts for the
// first such drawing and keeps for half a minute: eight threads, with their stacks and their
// memory, to draw a window's background once in a fraction of a millisecond. Drawn in bands of
// 32 of the screen's rows (each row one span or, clipped by the window's outline, a few), a
// picture stays on the painting thread. On a screen of a fractional scale a band's edge would
// fall inside a screen pixel, so the picture is drawn whole there.
void ControlPainter::drawUnscaled(const QPoint& at, const QImage& image) {
  const qreal screenScale = painter_.device()->devicePixelRatioF();
  if (screenScale != std::floor(screenScale)) {
    painter_.drawImage(at, image);
    return;
  }
  const qreal imageScale = image.devicePixelRatio();
  const int bandRows = std::max(1, int(32 / screenScale));
  const int logicalHeight = int(image.height() / imageScale);
  for (int top = 0; top < logicalHeight; top += bandRows) {
    const int rows = std::min(bandRows, logicalHeight - top);
    painter_.drawImage(QPointF(at.x(), at.y() + top), image,
                       QRectF(0, top * imageScale, image.width(), rows * imageScale));
  }
}

void ControlPainter::paintPicture(const skin::Control& control, const QRect& area) {
  if (!control.picture()) return;
  const QImage image = sharpestImageFor(*control.picture());
  const QSize size = image.deviceIndependentSize().toSize();
  painter_.save();
  painter_.setClipRect(area);
  switch (control.pictureFit()) {
    case skin::PictureFit::Natural: drawUnscaled(area.topLeft(), image); break;
    case skin::PictureFit::Stretch: painter_.drawImage(area, image); break;
    case skin::PictureFit::Proportional: {
      // Scaled to fit, keeping its proportions, at the control's top-left.
      const QSize scaled = size.scaled(area.size(), Qt::KeepAspectRatio);
      painter_.setRenderHint(QPainter::SmoothPixmapTransform);
      painter_.drawImage(QRect(area.topLeft(), scaled), image);
      break;
    }
    case skin::PictureFit::Centre: {
      const QPoint offset((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
      drawUnscaled(area.topLeft() + offset, image);
      break;
    }
  }
  painter_.restore();
}

void ControlPainter::paintLabel(const skin::Control& control, const QRect& area) {
  const skin::TextStyle& style = control.style();
  const auto background = control.colour() ? control.colour() : style.background;
  if (background) painter_.fillRect(area, colourFor(*background));
  painter_.setFont(fontFor(style.font));
  painter_.setPen(colourFor(style.text));
  painter_.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(control.caption()));
}

void ControlPainter::paintFlatButton(const skin::Control& control, const QRect& area) {
  painter_.save();
  painter_.setClipRect(area);
  // Held down, the picture moves one pixel towards the lower right, as a pressed key does.
  const QPoint shift = control.held() && control.hovered() ? QPoint(1, 1) : QPoint(0, 0);
  if (control.picture()) {
    const QImage image = sharpestImageFor(*control.picture());
    const QSize size = image.deviceIndependentSize().toSize();
    QPoint at = area.topLeft() + shift;
    at.ry() += (area.height() - size.height()) / 2;
    if (control.pictureFit() == skin::PictureFit::Centre) at.rx() += (area.width() - size.width()) / 2;
    painter_.drawImage(at, image);
  }
  if (control.hovered()) {
    const bool sunken = control.held();
    const QColor light = sunken ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor shadow = sunken ? QColor(255, 255, 255) : QColor(64, 64, 64);
    const QRect& edge = area;  // QRect corners are inclusive: the edge is the outermost pixels
    painter_.setPen(light);
    painter_.drawLine(edge.topLeft(), edge.topRight());
    painter_.drawLine(edge.topLeft(), edge.bottomLeft());
    painter_.setPen(shadow);
    painter_.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter_.drawLine(edge.topRight(), edge.bottomRight());
  }
  painter_.restore();
}

void ControlPainter::paintPanelCaption(const skin::Control& panel) {
  if (panel.caption().empty()) return;
  painter_.setFont(fontFor(panel.style().font));
  painter_.setPen(colourFor(panel.style().text));
  painter_.drawText(QRect(0, 0, panel.rect().width, panel.rect().height), Qt::AlignCenter,
                    QString::fromStdString(panel.caption()));
}

}  // namespace platform

namespace platform {

void ControlPainter::paintFocusRing(const skin::Control& control) {
  const skin::Rect r = control.rect();
  const bool round = control.kind() == skin::ControlKind::Picture && r.width == 50 && r.height == 50;
  const QRectF ring = round ? QRectF(r.left + 25 - skin::hotZoneRadius, r.top + 25 - skin::hotZoneRadius,
                                     2 * skin::hotZoneRadius, 2 * skin::hotZoneRadius)
                            : QRectF(r.left + 1, r.top + 1, r.width - 2, r.height - 2);
  painter_.save();
  painter_.setClipRect(QRect(r.left, r.top, r.width, r.height));
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setBrush(Qt::NoBrush);
  if (round) {
    // A solid dark ring with a dotted light one over it shows on light and dark faces alike.
    painter_.setPen(QPen(colourFor(skin::darkColour), 2));
    painter_.drawEllipse(ring);
    painter_.setPen(QPen(colourFor(skin::lightColour), 1, Qt::DotLine));
    painter_.drawEllipse(ring);
  } else {
    // The strips are dark with light dots, the title bar's glyphs light with dark marks: a
    // solid light frame with a dark one inside it stands out on both as the ring does.
    painter_.setPen(QPen(colourFor(skin::lightColour), 2));
    painter_.drawRoundedRect(ring, 2, 2);
    painter_.setPen(QPen(colourFor(skin::darkColour), 1));
    painter_.drawRoundedRect(ring.adjusted(1.5, 1.5, -1.5, -1.5), 1, 1);
  }
  painter_.restore();
}

}  // namespace platform
