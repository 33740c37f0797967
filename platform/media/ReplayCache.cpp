#include "platform/media/ReplayCache.h"

#include <algorithm>

namespace platform {

void ReplayCache::begin(QSize size) {
  clear();
  size_ = size;
  recording_ = true;
}

void ReplayCache::add(ClipTime time, const QImage& picture) {
  if (!recording_) return;
  bytes_ += static_cast<std::size_t>(picture.sizeInBytes());
  const bool inOrder = pictures_.empty() || time > pictures_.back().time;
  if (picture.size() != size_ || bytes_ > budgetBytes || !inOrder) {
    clear();
    return;
  }
  pictures_.push_back({time, picture});
}

void ReplayCache::abandonRecording() {
  if (recording_) clear();
}

void ReplayCache::finish(ClipTime end) {
  if (!recording_) return;
  if (pictures_.empty()) {
    clear();
    return;
  }
  recording_ = false;
  complete_ = true;
  end_ = end;
}

void ReplayCache::clear() {
  pictures_.clear();
  pictures_.shrink_to_fit();
  bytes_ = 0;
  recording_ = complete_ = false;
}

// The first picture due after `position`.
std::vector<ReplayCache::Picture>::const_iterator ReplayCache::firstAfter(ClipTime position) const {
  return std::upper_bound(pictures_.begin(), pictures_.end(), position,
                          [](ClipTime at, const Picture& picture) { return at < picture.time; });
}

std::size_t ReplayCache::indexAt(ClipTime position) const {
  const auto after = firstAfter(position);
  return after == pictures_.begin() ? 0 : static_cast<std::size_t>(after - pictures_.begin() - 1);
}

std::optional<ClipTime> ReplayCache::nextAfter(ClipTime position) const {
  const auto after = firstAfter(position);
  if (after == pictures_.end()) return std::nullopt;
  return after->time;
}

}  // namespace platform
