#pragma once

#include <string>

namespace platform {

// The account the shell runs under: its login, and the person's full name as the account
// gives it (the first field of its description; the login where there is none).
struct AccountNames {
  std::string login;
  std::string fullName;
};

AccountNames currentAccount();

}  // namespace platform
