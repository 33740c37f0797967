#include "platform/system/ProgramPath.h"

#include <filesystem>
#include <system_error>

#include "skin/Error.h"

namespace platform {

std::string programPath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw skin::Error("Не удалось узнать путь к программе: " + error.message());
  return path.string();
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace platform
