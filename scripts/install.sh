#!/usr/bin/env bash
# Installs the tutorial for every user of the machine as the Debian package "ulix": builds
# the programs and the course (build-programs/), makes ulix_<version>_<arch>.deb there and
# installs it with apt, which brings in the libraries it needs. Remove it with
# `sudo apt remove ulix` (or `purge`, which also removes /etc/ulix/registry.reg).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  echo "Installing the package needs root; run: sudo $0" >&2
  exit 1
fi
./scripts/install-deps.sh
cmake --preset programs >/dev/null
cmake --build --preset programs -j "$(nproc)" --target package
package=$(ls -t build-programs/ulix_*.deb | head -n1)
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y "./$package"
echo "Installed $package; start it from the menu (Education) or with: ulix"
