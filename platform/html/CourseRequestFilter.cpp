#include "platform/html/CourseRequestFilter.h"

#include "platform/html/CourseAddress.h"

namespace platform {

void CourseRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& request) {
  const AddressKind kind = kindOf(request.requestUrl());
  request.block(kind != AddressKind::Course && kind != AddressKind::PageContent);
}

}  // namespace platform
