#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace shell {

// Reads a file of the course that the shell itself uses (the credits, the photographs).
// A course may come from anywhere, so only a regular file whose real path lies below the
// real path of the content root is read, and only when it holds at most `limit` bytes;
// it is opened without waiting, so a FIFO or a device cannot hold the shell up. Anything
// else gives nullopt, without a message.
std::optional<std::string> readContentFile(const std::string& contentRoot, const std::string& relativePath,
                                           std::size_t limit);

}  // namespace shell
