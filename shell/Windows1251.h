#pragma once

#include <string>

namespace shell {

// Converts text to the Windows-1251 code page the product's texts and page titles use;
// a character the code page lacks becomes "?", as the system's own conversion does.
std::string toWindows1251(const std::u16string& text);

}  // namespace shell
