#include "platform/html/CourseRequestFilter.h"

#include "platform/html/CourseAddress.h"

namespace platform {

void CourseRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& request) {
  const AddressKind kind = kindOf(request.requestUrl());
  // A request let through is left untouched: the engine asks a page's own interceptor (which
  // marks requests to the shell with their view) only about requests no one has changed.
  if (kind != AddressKind::Course && kind != AddressKind::PageContent) request.block(true);
}

}  // namespace platform
