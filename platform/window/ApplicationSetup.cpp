#include "platform/window/ApplicationSetup.h"

#include <cstdlib>
#include <filesystem>

#include "platform/system/ProgramPath.h"

namespace platform {

void prepareApplication() {
  if (!std::getenv("FONTCONFIG_FILE")) {
    std::error_code error;
    const std::string aliases = folderOf(programPath()) + "fonts/ulix-fonts.conf";
    if (std::filesystem::exists(aliases, error)) setenv("FONTCONFIG_FILE", aliases.c_str(), 1);
  }
  // The skinned windows rely on X shapes; under Wayland, run through XWayland.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
}

}  // namespace platform
