#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace platform {

// A chart of horizontal bars, one a line: its label, the bar's length as a share of the
// longest possible, and the text at its end. Drawn by the widget itself; a screen reader
// hears every bar through the chart's accessible description, a line each.
class BarChart : public QWidget {
 public:
  struct Bar {
    QString label;
    double share = 0;  // 0–1 of the chart's width
    QString value;     // what the bar says at its end ("45 %")
  };

  explicit BarChart(const QString& name, QWidget* parent = nullptr);

  void setBars(std::vector<Bar> bars);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int lineHeight() const;

  std::vector<Bar> bars_;
};

}  // namespace platform
