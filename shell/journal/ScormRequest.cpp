#include "shell/journal/ScormRequest.h"

#include <algorithm>
#include <cstdio>

namespace journal {

namespace {

std::string field(const std::map<std::string, std::string>& fields, const char* name) {
  const auto found = fields.find(name);
  return found == fields.end() ? std::string() : found->second;
}

bool isToken(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string jsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string json(const ScormAnswer& answer) {
  return "{\"value\":" + jsonString(answer.value) + ",\"error\":" + std::to_string(answer.error) + "}";
}

}  // namespace

std::string partOfPage(const std::string& pagePath, const std::string& courseRoot) {
  std::string inCourse = pagePath;
  const std::string root = !courseRoot.empty() && courseRoot.back() == '/' ? courseRoot : courseRoot + "/";
  if (inCourse.compare(0, root.size(), root) == 0) inCourse.erase(0, root.size());
  while (!inCourse.empty() && inCourse[0] == '/') inCourse.erase(0, 1);
  const std::size_t slash = inCourse.rfind('/');
  return slash == std::string::npos ? std::string() : inCourse.substr(0, std::min<std::size_t>(slash, 200));
}

std::string answerScormRequest(ScormRuntime& runtime, const std::map<std::string, std::string>& fields) {
  ScormCall call;
  const std::string api = field(fields, "api");
  call.instance = field(fields, "instance");
  if ((api != "1.2" && api != "2004") || !isToken(call.instance)) return json({"false", 101});
  call.edition2004 = api == "2004";
  call.part = partOfPage(field(fields, "page"), runtime.course());
  call.function = field(fields, "call");
  call.argument = field(fields, "argument");
  call.value = field(fields, "value");
  return json(runtime.call(call));
}

}  // namespace journal
