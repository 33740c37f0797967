#pragma once

#include <optional>
#include <string>

namespace viewer {

// The bytes of a file; nullopt when it cannot be read.
std::optional<std::string> readFileBytes(const std::string& path);

enum class Replaced { Done, Failed, ChangedMeanwhile };

// Replaces the file's content as a whole: written beside it and renamed over it, so a
// failure leaves the old file. A link is written through: the file it leads to is replaced,
// in that file's own folder, and the link stays. The file keeps its mode, owner and group;
// when they cannot be kept (the writer may not give the file its owner), nothing changes
// and Failed is returned. A file that does not exist yet is made with mode 0644.
//
// `readBefore` is what the writer read of the file (nullopt: it did not exist). A file that
// no longer holds it when the new content is about to take its place was written by someone
// else meanwhile (an administrator's editor, Wine's): it is left as it is, and
// ChangedMeanwhile tells the writer to read it again.
Replaced replaceFileContent(const std::string& path, const std::optional<std::string>& readBefore,
                            const std::string& content);

}  // namespace viewer
