#include "PrivateCluster.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The newest of Debian's server versions installed.
std::string serverPrograms() {
  std::string found;
  if (!fs::exists("/usr/lib/postgresql")) return found;
  for (const auto& version : fs::directory_iterator("/usr/lib/postgresql")) {
    const fs::path programs = version.path() / "bin";
    if (fs::exists(programs / "initdb") && programs.string() > found) found = programs.string();
  }
  return found;
}

std::string shellQuoted(const std::string& text) {
  std::string result = "'";
  for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

std::string output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) text += buffer.data();
  return text;
}

}  // namespace

PrivateCluster::PrivateCluster(const std::vector<std::string>& students, const std::vector<std::string>& teachers)
    : programs_(serverPrograms()), asRoot_(geteuid() == 0) {
  if (programs_.empty()) {
    failure_ = "no PostgreSQL server programs in /usr/lib/postgresql";
    return;
  }
  char pattern[] = "/tmp/ulix-cluster-XXXXXX";
  folder_ = mkdtemp(pattern);
  if (asRoot_) {
    const passwd* server = getpwnam("postgres");
    if (!server || chown(folder_.c_str(), server->pw_uid, server->pw_gid) != 0) {
      failure_ = "running as root, and there is no postgres account to run the server as";
      return;
    }
  }
  if (!run(asServerUser(programs_ + "/initdb -D " + folder_ + "/data -A trust -U admin -E UTF8 --locale=C.UTF-8 --no-sync >" + folder_ + "/initdb.log 2>&1"))) {
    failure_ = "initdb failed: " + output("cat " + folder_ + "/initdb.log");
    return;
  }
  if (!start()) {
    failure_ = "the server did not start: " + output("cat " + folder_ + "/server.log");
    return;
  }
  std::string roles;
  for (const std::string& student : students) roles += "CREATE ROLE " + student + " LOGIN IN ROLE ulix_student;";
  for (const std::string& teacher : teachers) roles += "CREATE ROLE " + teacher + " LOGIN IN ROLE ulix_teacher;";
  const std::string psql = programs_ + "/psql -X -q -v ON_ERROR_STOP=1 -h " + folder_ + " -U admin ";
  if (!run(psql + "-d postgres -c 'CREATE DATABASE ulix' >/dev/null") ||
      !run(psql + "-d ulix -f " ULIX_SOURCE_DIR "/package/journal/journal-server.sql >/dev/null") ||
      !run(psql + "-d ulix -c " + shellQuoted(roles) + " >/dev/null")) {
    failure_ = "the journal's schema could not be set up";
  }
}

PrivateCluster::~PrivateCluster() {
  if (folder_.empty()) return;
  stop();
  fs::remove_all(folder_);
}

std::string PrivateCluster::connectionFor(const std::string& role) const {
  return "host=" + folder_ + " dbname=ulix user=" + role;
}

bool PrivateCluster::start() {
  return run(asServerUser(programs_ + "/pg_ctl -D " + folder_ + "/data -l " + folder_ + "/server.log -w -t 60 -o " +
                          shellQuoted("-k " + folder_ + " -c listen_addresses='' -c fsync=off -c max_connections=100") + " start >/dev/null"));
}

bool PrivateCluster::stop() {
  return run(asServerUser(programs_ + "/pg_ctl -D " + folder_ + "/data -m fast -w stop >/dev/null 2>&1"));
}

std::string PrivateCluster::administer(const std::string& sql) const {
  return output(programs_ + "/psql -X -q -A -t -v ON_ERROR_STOP=1 -h " + folder_ + " -U admin -d ulix -c " + shellQuoted(sql) + " 2>&1");
}

bool PrivateCluster::run(const std::string& command) const { return std::system(command.c_str()) == 0; }

std::string PrivateCluster::asServerUser(const std::string& command) const {
  return asRoot_ ? "runuser -u postgres -- sh -c " + shellQuoted(command) : command;
}
