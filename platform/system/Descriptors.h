#pragma once

#include <string_view>

namespace platform {

// Writes all of `text` to the descriptor, again after an interrupted or partial write;
// false when the descriptor takes no more (a full disc, a reader that has gone).
bool writeAll(int descriptor, std::string_view text);

}  // namespace platform
