#include "platform/journal/BarChart.h"

#include <QPainter>

namespace platform {

namespace {

const QColor barColour(0x2f, 0x6f, 0xb5);
const QColor trackColour(0xe3, 0xec, 0xf6);

}  // namespace

BarChart::BarChart(const QString& name, QWidget* parent) : QWidget(parent) {
  setAccessibleName(name);
  setFocusPolicy(Qt::StrongFocus);  // Tab reaches it, so that a screen reader reads its bars
  setMinimumHeight(lineHeight());
}

void BarChart::setBars(std::vector<Bar> bars) {
  bars_ = std::move(bars);
  QStringList lines;
  for (const Bar& bar : bars_) lines << bar.label + QStringLiteral(": ") + bar.value;
  setAccessibleDescription(lines.join(QStringLiteral(";\n")));
  setMinimumHeight(lineHeight() * int(std::max<std::size_t>(bars_.size(), 1)) + 8);
  updateGeometry();
  update();
}

QSize BarChart::sizeHint() const { return {480, minimumHeight()}; }

int BarChart::lineHeight() const { return fontMetrics().height() + 8; }

void BarChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  int labelWidth = 0;
  for (const Bar& bar : bars_) labelWidth = std::max(labelWidth, fontMetrics().horizontalAdvance(bar.label));
  labelWidth = std::min(labelWidth + 12, width() / 3);
  const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("100 % (000)")) + 12;
  const int track = std::max(10, width() - labelWidth - valueWidth - 8);
  int top = 4;
  for (const Bar& bar : bars_) {
    const QRect line(4, top, width() - 8, lineHeight());
    painter.setPen(palette().text().color());
    painter.drawText(QRect(line.left(), top, labelWidth - 8, lineHeight()), Qt::AlignVCenter | Qt::AlignRight,
                     fontMetrics().elidedText(bar.label, Qt::ElideRight, labelWidth - 8));
    const QRect trackRect(line.left() + labelWidth, top + 4, track, lineHeight() - 8);
    painter.fillRect(trackRect, trackColour);
    painter.fillRect(trackRect.adjusted(0, 0, -int(track * (1 - std::clamp(bar.share, 0.0, 1.0))), 0), barColour);
    painter.drawText(QRect(trackRect.right() + 8, top, valueWidth, lineHeight()), Qt::AlignVCenter | Qt::AlignLeft, bar.value);
    top += lineHeight();
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

}  // namespace platform
