#pragma once

#include <string>

namespace skin {

// The text of the general error report: the error's text, with a full stop appended when
// the text is not empty and its last character sorts after ".".
std::string errorReportText(const std::string& errorText);

}  // namespace skin
