#!/usr/bin/env bash
# Installs the built tutorial for every user of the machine: copies the runnable folder to
# DIR (default /opt/ulix), records the installation variant "full" (the clips lie in that
# folder) in the machine-wide store, and links the programs into /usr/local/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-/opt/ulix}"
store="${ULIX_MACHINE_REGISTRY:-/etc/ulix/registry.reg}"
[ -x build/ulix/ulix ] || ./scripts/build.sh

mkdir -p "$target"
cp -a build/ulix/. "$target/"
for program in ulix viewer q7; do ln -sf "$target/$program" "/usr/local/bin/$program"; done

mkdir -p "$(dirname "$store")"
if [ -e "$store" ]; then
  echo "The store $store exists already; its variant is left as it is."
else
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[SOFTWARE\\Tindrel\\Ulix]\r\n"variant"="full"\r\n' > "$store.new"
  chmod 644 "$store.new"
  mv "$store.new" "$store"
fi
echo "Installed in $target; start it with: ulix"
