#pragma once

#include <optional>
#include <string>

namespace viewer {

// The bytes of a file; nullopt when it cannot be read.
std::optional<std::string> readFileBytes(const std::string& path);

// Replaces the file's content as a whole: written beside it and renamed over it, so a
// failure leaves the old file. A link is written through: the file it leads to is replaced,
// in that file's own folder, and the link stays. The file keeps its mode, owner and group;
// when they cannot be kept (the writer may not give the file its owner), nothing changes
// and false is returned. A file that does not exist yet is made with mode 0644.
bool replaceFileContent(const std::string& path, const std::string& content);

}  // namespace viewer
