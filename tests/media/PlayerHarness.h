#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "EventLoop.h"
#include "platform/media/MediaPlayer.h"

namespace media_test {

// Keeps every outcome the player's OnNotify reports, in order.
class NoticeRecorder {
 public:
  explicit NoticeRecorder(platform::MediaPlayer& player);
  const std::vector<platform::NotifyOutcome>& outcomes() const { return outcomes_; }
  std::size_t count() const { return outcomes_.size(); }

 private:
  std::vector<platform::NotifyOutcome> outcomes_;
};

// A display panel as the windows have it: a plain widget filled with its own colour.
// A panel of `fixturePictureSize` shows the fixture clips' pictures exactly, corner to corner.
std::unique_ptr<QWidget> makePanel(QSize size, QColor background);

inline constexpr QSize fixturePictureSize{160, 120};
inline const QColor red{255, 0, 0};
inline const QColor blue{0, 0, 255};
inline const QColor green{0, 128, 0};
inline const QColor panelGrey{128, 128, 128};

// Whether the panel, as it would be drawn on the screen now, shows about this colour at
// `point`; lossy formats shift colours a little.
::testing::AssertionResult showsColour(QWidget& panel, QPoint point, QColor expected);

// Opens `path` into `panel` (if any) and waits until its first picture reached the panel.
void openAndWaitForFirstPicture(platform::MediaPlayer& player, const std::string& path, QWidget* panel);

}  // namespace media_test

namespace platform {
// Lets GoogleTest print outcomes by their meaning.
void PrintTo(NotifyOutcome outcome, std::ostream* stream);
void PrintTo(PlaybackMode mode, std::ostream* stream);
}  // namespace platform
