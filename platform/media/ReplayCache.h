#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/media/ClipTime.h"

namespace platform {

// The pictures of one whole play of a small clip, as they were shown, so that the plays
// after it show them again without decoding and converting them: the about window's emblem
// loops for as long as the window is open. A play is recorded only when every one of its
// pictures was shown, and only while they fit the budget.
class ReplayCache {
 public:
  static constexpr std::size_t budgetBytes = std::size_t{4} << 20;

  // Records the pictures of a play from its start, shown at `size`.
  void begin(QSize size);
  // The next picture of the play being recorded, due at `time`.
  void add(ClipTime time, const QImage& picture);
  // The play being recorded missed a picture: nothing of it is kept. A whole play kept
  // before stays.
  void abandonRecording();
  // The play being recorded, if any, ended at `end` with all its pictures.
  void finish(ClipTime end);
  void clear();

  // A whole play of pictures at `size` is kept.
  bool completeAt(QSize size) const { return complete_ && size == size_; }
  ClipTime end() const { return end_; }
  // The index of the picture shown at `position` (the last one due by then), and when the
  // one after it is due.
  std::size_t indexAt(ClipTime position) const;
  std::optional<ClipTime> nextAfter(ClipTime position) const;
  const QImage& picture(std::size_t index) const { return pictures_[index].image; }

 private:
  struct Picture {
    ClipTime time;
    QImage image;
  };

  std::vector<Picture>::const_iterator firstAfter(ClipTime position) const;

  std::vector<Picture> pictures_;
  QSize size_;
  std::size_t bytes_ = 0;
  ClipTime end_{0};
  bool recording_ = false;
  bool complete_ = false;
};

}  // namespace platform
