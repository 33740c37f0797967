#include "platform/html/legacy/FrameLifelines.h"

#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

namespace platform {

void FrameLifelines::hold(QWebEngineUrlRequestJob& job) {
  const QString frame = QUrlQuery(job.requestUrl()).queryItemValue(QStringLiteral("frame"));
  forgetEnded();
  if (frame.isEmpty() || frame.size() > 32 || lifelines_.size() >= mostHeld) {
    job.fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  lifelines_.emplace(frame, &job);
}

bool FrameLifelines::held(const QString& frame) {
  forgetEnded();
  return lifelines_.count(frame) > 0;
}

// The engine deletes a request's job once the request has ended.
void FrameLifelines::forgetEnded() {
  for (auto lifeline = lifelines_.begin(); lifeline != lifelines_.end();)
    lifeline = lifeline->second ? std::next(lifeline) : lifelines_.erase(lifeline);
}

}  // namespace platform
