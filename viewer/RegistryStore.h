#pragma once

#include <optional>
#include <string>

namespace viewer {

// The machine-wide store of the installation's settings, in place of the system registry:
// a text file in the registry export format ("REGEDIT4" or "Windows Registry Editor Version
// 5.00" on its first line, then "[key]" sections of "name"=data lines), at
// /etc/ulix/registry.reg or at the path in ULIX_MACHINE_REGISTRY. It is read as the format's
// editors (Wine's regedit and reg among them) read it: keys with or without the machine's root
// key in front, comment lines of ";" or "#" (among the lines of hex data too), blanks around
// lines, around "=" and after a key or a value, comments after them, hex data continued over
// lines with "\" (up to the end of the file at most), and lines that name no value, which are
// skipped; a broken line of the value read is a fault. Keys are written under the machine's
// root key ("[HKEY_LOCAL_MACHINE\SOFTWARE\...]"), the form the editors import. A store of no
// bytes, or of only a byte-order mark, is taken as missing.
//
// Values are read as the registry reads them: "text" and hex(1) are strings, hex(2) is an
// expandable string (kept unexpanded), both up to their first NUL; dword, hex and any other
// hex(n) are of other types.
class RegistryStore {
 public:
  explicit RegistryStore(std::string path) : path_(std::move(path)) {}

  static std::string defaultPath();

  // Opens the key with full access, creating it empty (the section added, the file created)
  // when it is missing; false when the store may not be written. A write never loses what
  // the file held: the section is added after its bytes, in its encoding (UTF-16 or UTF-8,
  // with its mark or without) and line ending, and the file keeps its mode and owner and,
  // when it is a link, stays one; hex data carried on past the file's end loses its last "\"
  // first, which keeps its meaning for Wine. A store that cannot be rewritten so is left
  // untouched, and one that another writes meanwhile is read again.
  bool openForWriting(const std::string& key) const;
  // Opens the key for reading only; false when the file or the key is missing or unreadable.
  bool openForReading(const std::string& key) const;

  // The string data of a value of the key: nullopt when the value is missing or empty.
  // Throws skin::Error "Invalid data type for '<name>'" for a value that is not a string,
  // "Failed to get data for '<name>'" when the file or the value cannot be read.
  std::optional<std::string> readString(const std::string& key, const std::string& name) const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The installation variant: the "variant" value of SOFTWARE\Tindrel\Ulix, "min" or "full"
// or anything else; empty when the key or the value is missing. A user who may only read the
// store still gets its value.
std::string readInstallationVariant(const RegistryStore& store);

}  // namespace viewer
