#!/usr/bin/env bash
# Installs a built package on a fresh Debian 12 (a minimal debootstrap chroot) the way a parent
# would, with `apt install ./playmap_*.deb`, then runs the game as a normal user: `playmap` from the
# PATH with headless autoplay, and the menu entry's command in a window on SDL's offscreen driver.
# Needs root, debootstrap and the Debian mirror; leaves nothing behind.
#
#   sudo scripts/check-deb-in-chroot.sh build/package/playmap_1.0.0_amd64.deb
set -euo pipefail

deb="$(realpath "${1:?usage: check-deb-in-chroot.sh PACKAGE.deb}")"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
[ "$(id -u)" -eq 0 ] || { echo "check-deb-in-chroot: run as root" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "check-deb-in-chroot: install debootstrap" >&2; exit 2; }

root="$(mktemp -d "${TMPDIR:-/tmp}/playmap-chroot.XXXXXX")"
chmod 755 "$root"  # the chroot's / must be open to its users
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

echo "== debootstrap bookworm (minbase) into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/root/"

echo "== apt install ./$(basename "$deb")"
chroot "$root" bash -c "cd /root && apt-get update -q >/dev/null &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./$(basename "$deb") >/root/apt.log 2>&1 ||
  { tail -20 /root/apt.log; exit 1; }; grep -E '^(Need to get|After this operation)' /root/apt.log"
chroot "$root" dpkg -s playmap | grep -E '^(Version|Installed-Size|Depends):'

chroot "$root" useradd -m child
cat >"$root/tmp/play.sh" <<'EOF'
#!/bin/bash
set -e
cd /tmp
echo "playmap is $(command -v playmap)"
playmap --headless --autoplay --start-scene Minigame01 >/tmp/autoplay.log 2>&1
echo "autoplay: status 0, $(grep -c ' completed in ' /tmp/autoplay.log) minigames completed"
cmd="$(sed -n 's/^Exec=//p' $(dpkg -L playmap | grep '\.desktop$'))"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $cmd >/tmp/window.log 2>&1 &
pid=$!
for _ in $(seq 1 100); do ls ~/.local/share/*/notifications.json >/dev/null 2>&1 && break; sleep 0.1; done
kill -TERM "$pid"
wait "$pid"
echo "menu entry ($cmd): started and closed with status 0; data in $(ls -d ~/.local/share/*/)"
EOF
chmod +x "$root/tmp/play.sh"
echo "== as a normal user"
chroot "$root" su - child -c /tmp/play.sh

own="$(chroot "$root" dpkg -L playmap)"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root$(grep '\.desktop$' <<<"$own")" && echo "desktop entry: valid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root$(grep '\.metainfo\.xml$' <<<"$own")"
fi
echo "check-deb-in-chroot: $(basename "$deb") ($(stat -c %s "$deb") bytes) installs and runs on a fresh Debian 12"
