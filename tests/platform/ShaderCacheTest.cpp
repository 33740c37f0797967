#include <gtest/gtest.h>

#include <filesystem>

#include "platform/html/ShaderCache.h"

namespace {

struct FolderCase {
  const char* what;
  const char* chosen;
  const char* cacheHome;
  const char* home;
  const char* expected;
};

const FolderCase folderCases[] = {
    {"the folder the user chose", "/srv/shaders", "/home/u/.xdg", "/home/u", "/srv/shaders"},
    {"the cache home", nullptr, "/home/u/.xdg", "/home/u", "/home/u/.xdg/mesa_shader_cache"},
    {"an empty choice is no choice", "", "", "/home/u", "/home/u/.cache/mesa_shader_cache"},
    {"nothing to go by", nullptr, nullptr, nullptr, ""},
};

TEST(ShaderCache, IsLookedForWhereTheRendererKeepsIt) {
  for (const FolderCase& c : folderCases)
    EXPECT_EQ(platform::shaderCacheFolder(c.chosen, c.cacheHome, c.home), c.expected) << c.what;
}

// The cache folder is made by the renderer on its first run: until then the room is that of
// the folder it will be made in.
TEST(ShaderCache, RoomOfAFolderNotMadeYetIsThatOfItsParent) {
  const std::string existing = std::filesystem::temp_directory_path().string();
  const auto parent = platform::freeBytesAt(existing);
  const auto notYet = platform::freeBytesAt(existing + "/ulix-no-such-folder/mesa_shader_cache");
  ASSERT_TRUE(parent && notYet);
  EXPECT_NEAR(static_cast<double>(*notYet), static_cast<double>(*parent), 64.0 * 1024 * 1024);
  EXPECT_FALSE(platform::freeBytesAt(""));
}

}  // namespace
