#include "platform/html/ShaderCache.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

bool given(const char* value) { return value && *value; }

const char* passwordHome() {
  const passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_dir : nullptr;
}

}  // namespace

std::string shaderCacheFolder(const char* chosenFolder, const char* cacheHome, const char* home) {
  if (given(chosenFolder)) return chosenFolder;
  if (given(cacheHome)) return std::string(cacheHome) + "/mesa_shader_cache";
  if (given(home)) return std::string(home) + "/.cache/mesa_shader_cache";
  return {};
}

std::optional<std::uint64_t> freeBytesAt(const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  std::filesystem::path place = std::filesystem::absolute(folder);
  for (;;) {
    struct statvfs room {};
    if (statvfs(place.c_str(), &room) == 0) return std::uint64_t{room.f_bavail} * room.f_frsize;
    if (!place.has_relative_path()) return std::nullopt;
    place = place.parent_path();
  }
}

void keepShaderCacheWhereItFits() {
  if (std::getenv("MESA_SHADER_CACHE_DISABLE")) return;
  const std::string folder =
      shaderCacheFolder(std::getenv("MESA_SHADER_CACHE_DIR"), std::getenv("XDG_CACHE_HOME"), passwordHome());
  const std::optional<std::uint64_t> room = freeBytesAt(folder);
  if (!room || *room < shaderCacheRoomBytes) setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

}  // namespace platform
