#pragma once

#include <string>
#include <vector>

namespace journal {

// The machine's setting of the teacher's journal, /etc/ulix/journal.conf, as an
// administrator writes it:
//     server = service=ulix            # the school's server: a libpq connection string or service name
//     shared-accounts = class, lab     # logins a whole class shares
// Lines are "name = value"; "#" begins a comment; unknown names are left alone.
struct JournalSettings {
  std::string server;
  std::vector<std::string> sharedAccounts;

  bool isShared(const std::string& login) const;

  // Reads the file; a missing file is the default: the journal on this machine alone.
  static JournalSettings read(const std::string& file);
  // The machine's file, or the one ULIX_JOURNAL_SETTINGS names (a test's, a second course's).
  static std::string machineFile();
};

}  // namespace journal
