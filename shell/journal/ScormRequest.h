#pragma once

#include <map>
#include <string>

#include "shell/journal/ScormRuntime.h"

namespace journal {

// A page's script passes each call of its run-time interface to the shell as a request whose
// fields are: api ("1.2" or "2004"), instance (the interface object's token), page (the
// page's path in the course), call, argument and value. The answer is a JSON object:
// {"value": "…", "error": N}. A request out of form is answered with the general error.
std::string answerScormRequest(ScormRuntime& runtime, const std::map<std::string, std::string>& fields);

// The part of the course a page at this path reports for: its folder below the course's root
// ("/srv/course/test/001.htm" in "/srv/course/" → "test").
std::string partOfPage(const std::string& pagePath, const std::string& courseRoot);

}  // namespace journal
