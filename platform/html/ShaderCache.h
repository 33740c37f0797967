#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The software renderer's shader cache on disc. Kept, it spares the shell the compilation of
// its drawing shaders at every start (about a fifth of a second to the first paint); but its
// index is a file mapped into memory, and on a file system with no room left the first write
// into a page of it ends the program with SIGBUS. So the cache is kept only where its file
// system has room to spare.

// The folder the renderer uses: the one named by MESA_SHADER_CACHE_DIR, else
// mesa_shader_cache in $XDG_CACHE_HOME, else in ~/.cache of the user's home (from the password
// database, as the renderer finds it). Empty when none can be told.
std::string shaderCacheFolder(const char* chosenFolder, const char* cacheHome, const char* home);

// Bytes free to the user on the file system of the folder or, while the folder does not
// exist yet, of its nearest existing parent.
std::optional<std::uint64_t> freeBytesAt(const std::string& folder);

// Far more than the index and a session's shaders take, so that the cache alone cannot fill
// the file system during the session.
constexpr std::uint64_t shaderCacheRoomBytes = std::uint64_t{64} << 20;

// Turns the cache off, before the renderer starts, where its file system is short of room or
// unknown; the user's own MESA_SHADER_CACHE_DISABLE is left as it is.
void keepShaderCacheWhereItFits();

}  // namespace platform
