#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "skin/Error.h"
#include "viewer/RegistryStore.h"
#include "viewer/StoreFile.h"

namespace fs = std::filesystem;
using viewer::RegistryStore;

namespace {

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("registry-" + std::to_string(getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    path = (folder / "registry.reg").string();
  }
  void TearDown() override {
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
  }
  void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string read() {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string variant() { return viewer::readInstallationVariant(RegistryStore(path)); }
  std::string error() {
    try {
      variant();
    } catch (const skin::Error& e) {
      return e.what();
    }
    return "";
  }

  fs::path folder;
  std::string path;
};

const std::string v5 = "Windows Registry Editor Version 5.00\r\n\r\n[SOFTWARE\\Tindrel\\Ulix]\r\n";
// The key as the viewer writes it, under the machine's root key, as the editors import it.
const std::string productKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tindrel\\Ulix]";

// UTF-16 little-endian code units of text given as code units (so NULs and surrogates can be
// written as they are), without a mark.
std::string utf16(const std::u16string& units) {
  std::string bytes;
  for (const char16_t unit : units) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

const std::u16string otherSection = u"Windows Registry Editor Version 5.00\r\n\r\n[SOFTWARE\\Other]\r\n";

}  // namespace

TEST_F(Store, ValuesAsTheRegistryReadsThem) {
  struct Case {
    const char* what;
    std::string text;
    std::string variant;
  } const cases[] = {
      {"min", v5 + "\"variant\"=\"min\"\r\n", "min"},
      {"full", v5 + "\"variant\"=\"full\"\r\n", "full"},
      {"other case is kept", v5 + "\"variant\"=\"Min\"\r\n", "Min"},
      {"FULL", v5 + "\"variant\"=\"FULL\"\r\n", "FULL"},
      {"empty", v5 + "\"variant\"=\"\"\r\n", ""},
      {"missing value", v5 + "\"other\"=\"full\"\r\n", ""},
      {"deleted value", v5 + "\"variant\"=-\r\n", ""},
      {"REGEDIT4 with the machine's root key", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tindrel\\Ulix]\n\"variant\"=\"full\"\n", "full"},
      {"key names ignore case", v5 + "[software\\tindrel\\ulix]\r\n\"Variant\"=\"min\"\r\n", "min"},
      {"expandable string, unexpanded", v5 + "\"variant\"=hex(2):66,00,75,00,6c,00,6c,00,00,00\r\n", "full"},
      {"expandable string across lines", v5 + "\"variant\"=hex(2):25,00,58,00,\\\r\n  25,00,00,00\r\n", "%X%"},
      {"string with an embedded NUL", v5 + "\"variant\"=hex(1):6d,00,69,00,6e,00,00,00,78,00,00,00\r\n", "min"},
      {"another key's value", v5 + "[SOFTWARE\\Other]\r\n\"variant\"=\"min\"\r\n", ""},
  };
  for (const Case& c : cases) {
    write(c.text);
    EXPECT_EQ(variant(), c.variant) << c.what;
  }
}

TEST_F(Store, ValuesOfOtherTypesAndBrokenFilesAreErrors) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  } const cases[] = {
      {"dword", v5 + "\"variant\"=dword:00000001\r\n", "Invalid data type for 'variant'"},
      {"binary", v5 + "\"variant\"=hex:01,02\r\n", "Invalid data type for 'variant'"},
      {"multi-string", v5 + "\"variant\"=hex(7):66,00,00,00\r\n", "Invalid data type for 'variant'"},
      {"no header", "[SOFTWARE\\Tindrel\\Ulix]\n\"variant\"=\"full\"\n", "Failed to get data for 'variant'"},
      {"open quote", v5 + "\"variant\"=\"full\r\n", "Failed to get data for 'variant'"},
      {"bad hex", v5 + "\"variant\"=hex(2):6g,00\r\n", "Failed to get data for 'variant'"},
      {"broken section", v5 + "[SOFTWARE\\Tindrel\r\n", "Failed to get data for 'variant'"},
      {"garbage value", v5 + "\"variant\"=full\r\n", "Failed to get data for 'variant'"},
      {"binary junk", std::string("\x00\xff\x13junk\n", 8), "Failed to get data for 'variant'"},
  };
  for (const Case& c : cases) {
    write(c.text);
    EXPECT_EQ(error(), c.error) << c.what;
  }
}

// What an administrator writes by hand and the format's editors (Wine's regedit among them)
// import, the viewer reads.
TEST_F(Store, HandEditsThatTheEditorsTakeAreRead) {
  const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
  const std::string key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tindrel\\Ulix]";
  const std::string value = "\"variant\"=\"full\"";
  struct Case {
    const char* what;
    std::string text;
  } const cases[] = {
      {"a # comment line", header + "# the course\r\n" + key + "\r\n# its variant\r\n" + value + "\r\n"},
      {"a ; comment line", header + "; the course\r\n" + key + "\r\n" + value + "\r\n"},
      {"an indented value", header + key + "\r\n   " + value + "\r\n"},
      {"a value indented with a tab", header + key + "\r\n\t" + value + "\r\n"},
      {"an indented key", header + "  " + key + "\r\n" + value + "\r\n"},
      {"spaces around =", header + key + "\r\n\"variant\" = \"full\"\r\n"},
      {"a space before = only", header + key + "\r\n\"variant\" =\"full\"\r\n"},
      {"a space after ]", header + key + " \r\n" + value + "\r\n"},
      {"a space after the value", header + key + "\r\n" + value + "  \r\n"},
      {"a comment after ]", header + key + " ; the course\r\n" + value + "\r\n"},
      {"a comment after the value", header + key + "\r\n" + value + " ; set by the package\r\n"},
      {"a space after ] of another key", header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other] \r\n\"a\"=\"b\"\r\n\r\n" + key + "\r\n" +
                                             value + "\r\n"},
      {"a line of blanks", header + key + "\r\n   \r\n" + value + "\r\n"},
      {"a root key in lower case", header + "[hkey_local_machine\\software\\tindrel\\ulix]\r\n" + value + "\r\n"},
      {"a line another key's reading would skip", header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\nnot a value\r\n" + key +
                                                      "\r\n" + value + "\r\n"},
      {"a name ending in = with long hex over lines", header + key + "\r\n\"long=\"=hex:00,01,02,03,\\\r\n  04,05,\\\r\n  06\r\n" +
                                                           value + "\r\n"},
      {"a name holding =\" before hex over lines", header + key + "\r\n\"a=\\\"b\"=hex:00,\\\r\n  01\r\n" + value + "\r\n"},
      {"a stray line inside the key", header + key + "\r\ngarbage here\r\n" + value + "\r\n"},
      {"a comment line inside hex over lines", header + key + "\r\n\"y\"=hex:01,\\\r\n; a comment\r\n  02\r\n" + value + "\r\n"},
  };
  for (const Case& c : cases) {
    write(c.text);
    EXPECT_EQ(variant(), "full") << c.what;
  }
}

// The editors' own exports of the key (Wine 8's "regedit /E" and "reg export"), as written:
// UTF-16 with its mark, and a long binary value over three lines before the variant.
TEST_F(Store, TheEditorsExportsAreRead) {
  for (const char* name : {"regedit-export.reg", "reg-export.reg"}) {
    std::ifstream in(std::string(STORE_FIXTURES) + "/" + name, std::ios::binary);
    write({std::istreambuf_iterator<char>(in), {}});
    EXPECT_EQ(variant(), "full") << name;
  }
}

// A store that holds nothing is no store: the viewer writes it anew, or reads no variant.
TEST_F(Store, AnEmptyStoreIsTakenAsMissing) {
  const std::string fresh = "Windows Registry Editor Version 5.00\r\n\r\n" + productKey + "\r\n";
  std::u16string fresh16(fresh.begin(), fresh.end());
  struct Case {
    std::string empty;
    std::string written;
  } const cases[] = {
      {"", fresh}, {"\xEF\xBB\xBF", "\xEF\xBB\xBF" + fresh}, {"\xFF\xFE", "\xFF\xFE" + utf16(fresh16)}};
  for (const Case& c : cases) {
    write(c.empty);
    EXPECT_EQ(error(), "") << c.empty.size() << " bytes";
    EXPECT_EQ(read(), c.written) << c.empty.size() << " bytes: in the store's own encoding";
    EXPECT_EQ(variant(), "");
  }
  write("");
  EXPECT_FALSE(RegistryStore(path).openForReading("SOFTWARE\\Tindrel\\Ulix"));
}

TEST_F(Store, ExportWrittenAsUtf16IsRead) {
  const std::string text = v5 + "\"variant\"=\"full\"\r\n";
  std::string bytes = "\xFF\xFE";
  for (const char c : text) bytes += {c, '\0'};
  write(bytes);
  EXPECT_EQ(variant(), "full");
}

TEST_F(Store, MissingStoreIsCreatedWithAnEmptyKeyWhenWritable) {
  EXPECT_EQ(variant(), "");
  EXPECT_EQ(read(), "Windows Registry Editor Version 5.00\r\n\r\n" + productKey + "\r\n");
}

TEST_F(Store, MissingKeyIsAddedWithoutLosingWhatTheFileHeld) {
  const std::string before = "REGEDIT4\r\n\r\n[SOFTWARE\\Other]\r\n\"keep\"=\"me\"\r\n";
  write(before);
  EXPECT_EQ(variant(), "");
  const std::string after = read();
  EXPECT_EQ(after.rfind(before, 0), 0u) << after;
  EXPECT_NE(after.find(productKey), std::string::npos);
  EXPECT_EQ(variant(), "") << "reads again";
}

TEST_F(Store, MissingKeyIsAddedAfterEveryByteInTheStoresOwnEncoding) {
  const std::string other = "Windows Registry Editor Version 5.00\r\n\r\n[SOFTWARE\\Other]\r\n\"keep\"=\"\xF0\x9F\x98\x80\"";
  struct Case {
    const char* what;
    std::string before;
    std::string added;
  } const cases[] = {
      {"UTF-16 with a NUL unit and a pair outside the basic plane",
       "\xFF\xFE" + utf16(otherSection + u"\"a\"=\"x" + std::u16string(1, u'\0') + u"y\"\r\n; \U0001F600\r\n\"b\"=\"c\"\r\n"),
       utf16(u"\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tindrel\\Ulix]\r\n")},
      {"UTF-16 without a last line ending", "\xFF\xFE" + utf16(otherSection + u"\"b\"=\"c\""),
       utf16(u"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tindrel\\Ulix]\r\n")},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + other + "\r\n", "\r\n" + productKey + "\r\n"},
      {"UTF-8 without a last line ending", other, "\r\n\r\n" + productKey + "\r\n"},
      {"REGEDIT4 with LF line endings", "REGEDIT4\n\n[SOFTWARE\\Other]\n\"keep\"=\"me\"\n", "\n" + productKey + "\n"},
  };
  for (const Case& c : cases) {
    write(c.before);
    EXPECT_EQ(variant(), "") << c.what;
    EXPECT_EQ(read(), c.before + c.added) << c.what;
    EXPECT_EQ(variant(), "") << c.what << ": reads again";
    EXPECT_EQ(read(), c.before + c.added) << c.what << ": added once";
  }
}

// Hex data carried on with "\" past the store's end ends there for Wine's regedit, which
// would carry it on into the section added after it and lose both: the "\" is taken away,
// which leaves the data as Wine reads it.
TEST_F(Store, HexDataCarriedOnPastTheEndIsEndedBeforeTheKeyIsAdded) {
  const std::string other = "Windows Registry Editor Version 5.00\r\n\r\n[SOFTWARE\\Other]\r\n";
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  } const cases[] = {
      {"at the very end", other + "\"x\"=hex:01,02,\\", other + "\"x\"=hex:01,02,\r\n\r\n" + productKey + "\r\n"},
      {"before a line ending", other + "\"x\"=hex:01,02,\\\r\n", other + "\"x\"=hex:01,02,\r\n\r\n" + productKey + "\r\n"},
      {"on a line carried on", other + "\"x\"=hex:01,\\\r\n  02,\\\r\n", other + "\"x\"=hex:01,\\\r\n  02,\r\n\r\n" + productKey + "\r\n"},
      {"in UTF-16", "\xFF\xFE" + utf16(otherSection + u"\"x\"=hex:01,02,\\\r\n"),
       "\xFF\xFE" + utf16(otherSection + u"\"x\"=hex:01,02,\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tindrel\\Ulix]\r\n")},
      {"a string ending in a backslash is no hex", other + "\"x\"=\"C:\\\\\"\r\n",
       other + "\"x\"=\"C:\\\\\"\r\n\r\n" + productKey + "\r\n"},
  };
  for (const Case& c : cases) {
    write(c.before);
    EXPECT_EQ(variant(), "") << c.what;
    EXPECT_EQ(read(), c.after) << c.what;
  }
}

// Another writer between the viewer's reading of the store and its replacing it: the store is
// left as the other wrote it.
TEST_F(Store, AStoreChangedSinceItWasReadIsNotReplaced) {
  write("what another wrote");
  EXPECT_EQ(viewer::replaceFileContent(path, std::string("what the viewer read"), "the viewer's"),
            viewer::Replaced::ChangedMeanwhile);
  EXPECT_EQ(read(), "what another wrote");
  EXPECT_EQ(viewer::replaceFileContent(path, std::nullopt, "the viewer's"), viewer::Replaced::ChangedMeanwhile)
      << "made by another meanwhile";
  EXPECT_EQ(viewer::replaceFileContent(path, std::string("what another wrote"), "the viewer's"), viewer::Replaced::Done);
  EXPECT_EQ(read(), "the viewer's");
}

TEST_F(Store, Utf16StoreWithANulBeforeTheKeyGivesItsValueUntouched) {
  const std::string before = "\xFF\xFE" + utf16(otherSection + u"\"a\"=\"x" + std::u16string(1, u'\0') +
                                                u"y\"\r\n\r\n[SOFTWARE\\Tindrel\\Ulix]\r\n\"variant\"=\"full\"\r\n");
  write(before);
  EXPECT_EQ(variant(), "full");
  EXPECT_EQ(read(), before);
}

TEST_F(Store, RewrittenStoreKeepsItsModeOwnerAndLink) {
  const std::string before = "REGEDIT4\r\n\r\n[SOFTWARE\\Other]\r\n";
  fs::create_directory(folder / "real");
  const std::string target = (folder / "real" / "registry.reg").string();
  std::ofstream(target, std::ios::binary) << before;
  chmod(target.c_str(), 0600);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
  }
  fs::create_symlink(target, path);
  EXPECT_EQ(variant(), "");
  EXPECT_TRUE(fs::is_symlink(path)) << "still a link";
  EXPECT_EQ(read(), before + "\r\n" + productKey + "\r\n") << "written through to its target";
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  if (geteuid() == 0) {
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "real"), {}), 1) << "no file left beside it";
}

TEST_F(Store, UnevenUtf16StoreIsLeftUntouched) {
  const std::string before = "\xFF\xFE" + utf16(otherSection) + "x";
  write(before);
  EXPECT_EQ(variant(), "");
  EXPECT_EQ(read(), before);
}

// Runs the reading as a user who may not write the store: as root, in a child that has
// become nobody; otherwise directly, with the store's write bits removed.
std::string variantAsReader(const std::string& path) {
  if (geteuid() != 0) return viewer::readInstallationVariant(RegistryStore(path));
  int channel[2];
  if (pipe(channel) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    std::string result;
    try {
      result = viewer::readInstallationVariant(RegistryStore(path));
    } catch (const std::exception& e) {
      result = std::string("error: ") + e.what();
    }
    if (write(channel[1], result.data(), result.size()) < 0) _exit(3);
    _exit(0);
  }
  close(channel[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "child failed";
}

TEST_F(Store, ReadOnlyStoreStillGivesItsValue) {
  write(v5 + "\"variant\"=\"full\"\r\n");
  chmod(path.c_str(), 0444);
  chmod(folder.c_str(), 0555);
  EXPECT_EQ(variantAsReader(path), "full");
  EXPECT_EQ(read(), v5 + "\"variant\"=\"full\"\r\n") << "untouched";
}

TEST_F(Store, StoreThatCannotBeReplacedIsLeftUntouched) {
  // The reader may write the file but not its folder (no file can be made beside it) and,
  // as another user, could not give a new file the store's owner.
  const std::string before = "REGEDIT4\r\n\r\n[SOFTWARE\\Other]\r\n";
  write(before);
  chmod(path.c_str(), 0666);
  chmod(folder.c_str(), 0555);
  EXPECT_EQ(variantAsReader(path), "");
  EXPECT_EQ(read(), before);
  if (geteuid() != 0) return;
  chmod(folder.c_str(), 0777);
  EXPECT_EQ(variantAsReader(path), "");
  EXPECT_EQ(read(), before) << "owned by root, the reader cannot keep its owner";
}

TEST_F(Store, ReadOnlyFolderWithoutStoreCreatesNothing) {
  chmod(folder.c_str(), 0555);
  EXPECT_EQ(variantAsReader(path), "");
  EXPECT_FALSE(fs::exists(path));
}

TEST(RegistryStorePath, EnvironmentChoosesTheStore) {
  setenv("ULIX_MACHINE_REGISTRY", "/tmp/elsewhere.reg", 1);
  EXPECT_EQ(RegistryStore::defaultPath(), "/tmp/elsewhere.reg");
  unsetenv("ULIX_MACHINE_REGISTRY");
  EXPECT_EQ(RegistryStore::defaultPath(), "/etc/ulix/registry.reg");
}

namespace {

// Runs a command of Wine's in a prefix of the test's own, without a display; its standard
// output, or nothing when it fails.
std::optional<std::string> wine(const fs::path& prefix, const std::string& arguments) {
  const fs::path output = prefix.parent_path() / "wine-output";
  const std::string command = "env -u DISPLAY WINEPREFIX='" + prefix.string() + "' WINEDEBUG=-all wine " + arguments +
                              " > '" + output.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::ifstream in(output);
  return std::string{std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// The round trip with the format's editors: what the viewer writes, and the package's store,
// are imported by Wine's regedit and read back by its reg.
TEST_F(Store, WinesEditorsImportWhatTheViewerWrites) {
  if (std::system("command -v wine > /dev/null") != 0) GTEST_SKIP() << "Wine is not installed";
  const fs::path prefix = folder / "wine";
  fs::create_directories(prefix);
  EXPECT_EQ(variant(), "") << "the store is created";
  ASSERT_TRUE(wine(prefix, "regedit /S '" + path + "'"));
  const auto created = wine(prefix, "reg query 'HKLM\\SOFTWARE\\Tindrel\\Ulix'");
  ASSERT_TRUE(created) << "the key the viewer wrote is there";
  std::ofstream(path, std::ios::binary | std::ios::app) << "\"variant\"=\"full\"\r\n";
  EXPECT_EQ(variant(), "full");
  // Hex data carried on past the end of a store: Wine reads it and the key added after it.
  std::ofstream(path, std::ios::binary) << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
                                           "\"x\"=hex:01,02,\\";
  ASSERT_TRUE(wine(prefix, "reg delete 'HKLM\\SOFTWARE\\Tindrel' /f"));
  EXPECT_EQ(variant(), "");
  ASSERT_TRUE(wine(prefix, "regedit /S '" + path + "'"));
  const auto carried = wine(prefix, "reg query 'HKLM\\SOFTWARE\\Other' /v x");
  ASSERT_TRUE(carried) << "Wine reads the value carried on";
  EXPECT_NE(carried->find("REG_BINARY    0102"), std::string::npos) << *carried;
  EXPECT_TRUE(wine(prefix, "reg query 'HKLM\\SOFTWARE\\Tindrel\\Ulix'")) << "Wine reads the key added after it";
  std::ofstream(path, std::ios::binary | std::ios::app) << "\"variant\"=\"full\"\r\n";
  for (const std::string& store : {path, std::string(PACKAGE_STORE)}) {
    ASSERT_TRUE(wine(prefix, "regedit /S '" + store + "'")) << store;
    const auto value = wine(prefix, "reg query 'HKLM\\SOFTWARE\\Tindrel\\Ulix' /v variant");
    ASSERT_TRUE(value) << store;
    EXPECT_NE(value->find("REG_SZ    full"), std::string::npos) << store << ": " << *value;
  }
}
