#pragma once

#include <string>
#include <vector>

// A PostgreSQL cluster of the test's own: Debian's server programs run in a temporary
// folder, as an ordinary user (the postgres account when the tests run as root), reached
// only through a socket in that folder, with the journal's schema and roles set up and a
// login role for each name given. Stopped and removed with its owner.
class PrivateCluster {
 public:
  PrivateCluster(const std::vector<std::string>& students, const std::vector<std::string>& teachers);
  ~PrivateCluster();
  PrivateCluster(const PrivateCluster&) = delete;
  PrivateCluster& operator=(const PrivateCluster&) = delete;

  // Why the cluster could not be made; empty when it runs.
  const std::string& failure() const { return failure_; }
  // The libpq connection string of a role.
  std::string connectionFor(const std::string& role) const;

  bool stop();
  bool start();
  // Runs SQL as the cluster's administrator; the output of psql, unaligned, without headings.
  std::string administer(const std::string& sql) const;

 private:
  bool run(const std::string& command) const;
  std::string asServerUser(const std::string& command) const;

  std::string folder_;
  std::string programs_;
  std::string failure_;
  bool asRoot_ = false;
};
