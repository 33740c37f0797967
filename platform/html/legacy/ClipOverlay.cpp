#include "platform/html/legacy/ClipOverlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "skin/Palette.h"

namespace platform {

namespace {

QColor colourOf(skin::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace

ClipOverlay::ClipOverlay(QWidget& view, bool controls) : QWidget(&view), controls_(controls) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
  setAccessibleName(QStringLiteral("Видеофрагмент страницы"));
}

QRect ClipOverlay::pictureArea() const {
  return controls_ ? rect().adjusted(0, 0, 0, -controlsHeight) : rect();
}

void ClipOverlay::showPicture(QImage picture) {
  picture_ = std::move(picture);
  update(pictureArea());
}

void ClipOverlay::showPlaying(bool playing) {
  if (playing_ == playing) return;
  playing_ = playing;
  if (controls_) update(playPauseButton());
}

void ClipOverlay::clipTo(const QRect& visible) {
  if (visible.contains(rect())) clearMask();
  else setMask(QRegion(visible));
}

QRect ClipOverlay::playPauseButton() const { return QRect(4, height() - controlsHeight + 2, 30, controlsHeight - 4); }
QRect ClipOverlay::stopButton() const { return QRect(38, height() - controlsHeight + 2, 30, controlsHeight - 4); }

// The picture keeps its aspect: the player made it for the area in device pixels, and it is
// fitted again here should the area have changed since.
void ClipOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = pictureArea();
  painter.fillRect(area, Qt::black);
  if (!picture_.isNull() && !area.isEmpty()) {
    QSizeF shown = QSizeF(picture_.size());
    shown.scale(QSizeF(area.size()), Qt::KeepAspectRatio);
    const QRectF target(area.x() + (area.width() - shown.width()) / 2, area.y() + (area.height() - shown.height()) / 2,
                        shown.width(), shown.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
  }
  if (controls_) paintControls(painter);
}

void ClipOverlay::paintControls(QPainter& painter) {
  const QColor dark = colourOf(skin::darkColour), light = colourOf(skin::lightColour);
  painter.fillRect(QRect(0, height() - controlsHeight, width(), controlsHeight), dark);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(light);
  const QRect play = playPauseButton();
  const QPointF centre = QRectF(play).center();
  if (playing_) {
    painter.drawRect(QRectF(centre.x() - 6, centre.y() - 7, 4, 14));
    painter.drawRect(QRectF(centre.x() + 2, centre.y() - 7, 4, 14));
  } else {
    QPainterPath triangle;
    triangle.moveTo(centre.x() - 5, centre.y() - 7);
    triangle.lineTo(centre.x() + 7, centre.y());
    triangle.lineTo(centre.x() - 5, centre.y() + 7);
    triangle.closeSubpath();
    painter.drawPath(triangle);
  }
  const QPointF stopCentre = QRectF(stopButton()).center();
  painter.drawRect(QRectF(stopCentre.x() - 6, stopCentre.y() - 6, 12, 12));
}

void ClipOverlay::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !controls_) return;
  const QPoint at = event->position().toPoint();
  if (playPauseButton().contains(at) && onPlayPause_) onPlayPause_();
  else if (stopButton().contains(at) && onStop_) onStop_();
}

}  // namespace platform
