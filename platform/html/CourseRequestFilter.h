#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace platform {

// Refuses, before it leaves, every request of a lesson or help page that is not for the
// course's own files or the page's own data: and blob: content, whatever its kind
// (documents, frames, scripts, pictures, fetch and XMLHttpRequest, WebSockets). A page of an
// unvetted course can thus neither read the student's files nor send anything anywhere.
class CourseRequestFilter : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void interceptRequest(QWebEngineUrlRequestInfo& request) override;
};

}  // namespace platform
