#include "PlayerHarness.h"

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <ostream>

namespace media_test {

NoticeRecorder::NoticeRecorder(platform::MediaPlayer& player) {
  player.setOnNotify([this](platform::NotifyOutcome outcome) { outcomes_.push_back(outcome); });
}

std::unique_ptr<QWidget> makePanel(QSize size, QColor background) {
  auto panel = std::make_unique<QWidget>();
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, background);
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  panel->resize(size);
  panel->show();
  return panel;
}

::testing::AssertionResult showsColour(QWidget& panel, QPoint point, QColor expected) {
  const QColor actual = panel.grab().toImage().pixelColor(point);
  constexpr int tolerance = 48;
  const bool close = std::abs(actual.red() - expected.red()) <= tolerance &&
                     std::abs(actual.green() - expected.green()) <= tolerance &&
                     std::abs(actual.blue() - expected.blue()) <= tolerance;
  if (close) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << point.x() << ", " << point.y() << ") the panel shows "
                                       << actual.name().toStdString() << ", expected about "
                                       << expected.name().toStdString();
}

void openAndWaitForFirstPicture(platform::MediaPlayer& player, const std::string& path, QWidget* panel) {
  player.setFileName(path);
  player.setDisplayWindow(panel);
  player.Open();
  ASSERT_TRUE(waitUntil([&] { return player.framesPresented() >= 1; })) << "no picture reached the panel";
  deliverPostedEvents();
}

}  // namespace media_test

namespace platform {

void PrintTo(NotifyOutcome outcome, std::ostream* stream) {
  switch (outcome) {
    case NotifyOutcome::Successful:
      *stream << "Successful";
      return;
    case NotifyOutcome::Superseded:
      *stream << "Superseded";
      return;
    case NotifyOutcome::Aborted:
      *stream << "Aborted";
      return;
    case NotifyOutcome::Failure:
      *stream << "Failure";
      return;
  }
  *stream << "outcome " << static_cast<int>(outcome);
}

void PrintTo(PlaybackMode mode, std::ostream* stream) {
  switch (mode) {
    case PlaybackMode::NotOpen:
      *stream << "NotOpen";
      return;
    case PlaybackMode::Stopped:
      *stream << "Stopped";
      return;
    case PlaybackMode::Playing:
      *stream << "Playing";
      return;
    case PlaybackMode::Paused:
      *stream << "Paused";
      return;
  }
  *stream << "mode " << static_cast<int>(mode);
}

}  // namespace platform
