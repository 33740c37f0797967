#include "platform/html/legacy/FrameLifelines.h"

#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <algorithm>

namespace platform {

void FrameLifelines::hold(QWebEngineUrlRequestJob& job) {
  const QString frame = QUrlQuery(job.requestUrl()).queryItemValue(QStringLiteral("frame"));
  if (frame.isEmpty() || frame.size() > 32 || lifelines_.size() >= mostHeld) {
    job.fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  lifelines_.emplace(frame, &job);
  // The engine deletes a request's job once the request has ended.
  QObject::connect(&job, &QObject::destroyed, &lifetime_, [this, frame](QObject* gone) { ended(frame, gone); });
}

bool FrameLifelines::held(const QString& frame) const { return lifelines_.count(frame) > 0; }

void FrameLifelines::onEnded(QObject& listener, Heard heard) { listeners_.emplace_back(&listener, std::move(heard)); }

void FrameLifelines::ended(const QString& frame, QObject* job) {
  const auto [first, last] = lifelines_.equal_range(frame);
  for (auto lifeline = first; lifeline != last;)
    lifeline = !lifeline->second || lifeline->second.data() == job ? lifelines_.erase(lifeline) : std::next(lifeline);
  if (held(frame)) return;
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& listener) { return !listener.first; }),
                   listeners_.end());
  for (const auto& [listener, heard] : std::vector(listeners_)) heard(frame);
}

}  // namespace platform
