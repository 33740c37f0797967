#include "platform/system/AccountNames.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform {

AccountNames currentAccount() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    const std::string number = std::to_string(getuid());
    return {number, number};
  }
  const std::string login = found->pw_name ? found->pw_name : std::to_string(getuid());
  std::string fullName = found->pw_gecos ? found->pw_gecos : "";
  fullName = fullName.substr(0, fullName.find(','));
  return {login, fullName.empty() ? login : fullName};
}

}  // namespace platform
