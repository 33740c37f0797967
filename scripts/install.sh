#!/usr/bin/env bash
# Installs the built tutorial for every user of the machine: copies the runnable folder to
# DIR (default /opt/ulix), records the installation variant "full" (the clips lie in that
# folder) in the machine-wide store, links the programs into /usr/local/bin and adds the
# tutorial to the desktop's application menu.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-/opt/ulix}"
store="${ULIX_MACHINE_REGISTRY:-/etc/ulix/registry.reg}"
[ -x build/ulix/ulix ] || ./scripts/build.sh

mkdir -p "$target"
cp -a build/ulix/. "$target/"
for program in ulix viewer q7; do ln -sf "$target/$program" "/usr/local/bin/$program"; done

# An entry in the desktop's application menu.
mkdir -p /usr/share/applications
cat > /usr/share/applications/ulix.desktop <<DESKTOP
[Desktop Entry]
Type=Application
Name=Вельмора
Comment=Учебный курс по химической связи: гибридизация, валентные возможности, промотирование
Exec=$target/ulix
Path=$target
Terminal=false
Categories=Education;Science;Chemistry;
DESKTOP

mkdir -p "$(dirname "$store")"
if [ -e "$store" ]; then
  echo "The store $store exists already; its variant is left as it is."
else
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[SOFTWARE\\Tindrel\\Ulix]\r\n"variant"="full"\r\n' > "$store.new"
  chmod 644 "$store.new"
  mv "$store.new" "$store"
fi
echo "Installed in $target; start it with: ulix"
