#!/usr/bin/env bash
# Installs a build into a fresh temporary prefix and checks the tree: every file a desktop needs is
# there (program, assets, desktop entry, icons, AppStream metadata, man page, credits, licences),
# the desktop entry and the metadata pass Debian's validators (each skipped with a note when it is
# not installed), and the installed game runs with the source and build trees out of its reach:
# headless autoplay from Minigame01 round the chain, then a windowed start (SDL's offscreen
# driver) that must find an earlier build's saved data and carry it over unchanged.
#
#   scripts/check-install.sh --build DIR --assets DIR --id ID --icon-sizes "48 64 ..." [--hide DIR]...
set -euo pipefail

build="" assets="" id="" icon_sizes="" hide=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --assets) assets="$2"; shift 2 ;;
    --id) id="$2"; shift 2 ;;
    --icon-sizes) icon_sizes="$2"; shift 2 ;;
    --hide) hide+=("$(realpath "$2")"); shift 2 ;;
    *) echo "check-install: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$build" ] && [ -n "$assets" ] && [ -n "$id" ] && [ -n "$icon_sizes" ] || {
  echo "check-install: --build, --assets, --id and --icon-sizes are needed" >&2; exit 2; }

tmp="$(mktemp -d "${TMPDIR:-/tmp}/playmap-install.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
skip() { echo "skipped: $*"; }

for d in "${hide[@]}"; do
  case "$tmp/" in "$d"/*) echo "check-install: the temporary folder $tmp lies inside $d" >&2; exit 2 ;; esac
done

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }
pass "cmake --install into $prefix"

# --- the tree ---------------------------------------------------------------------------------------
share="$prefix/share"
desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"
for f in "$desktop" "$metainfo" "$share/icons/hicolor/scalable/apps/$id.svg" "$share/man/man6/playmap.6.gz" \
         "$share/doc/playmap/copyright" "$share/doc/playmap/changelog.gz" "$share/doc/playmap/credits.txt" "$share/playmap/assets/atlas/index.json"; do
  [ -s "$f" ] || fail "missing or empty: ${f#"$prefix"/}"
done
[ -x "$prefix/bin/playmap" ] || fail "bin/playmap is missing or not executable"
# The whole asset folder, whatever the asset steps put in it.
missing_assets="$(cd "$assets" && find . -type f | while read -r f; do
  cmp -s "$f" "$share/playmap/assets/$f" || echo "$f"; done)"
[ -z "$missing_assets" ] || fail "assets missing or different in the install: $(echo "$missing_assets" | head -5 | tr '\n' ' ')"
for size in $icon_sizes; do
  png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
  if [ ! -s "$png" ]; then
    fail "missing icon ${size}x${size}"
  elif command -v file >/dev/null; then
    file -b "$png" | grep -q "PNG image data, $size x $size," || fail "icon ${size}x${size} is $(file -b "$png")"
  fi
done
for gz in "$share/man/man6/playmap.6.gz" "$share/doc/playmap/changelog.gz"; do
  gzip -t "$gz" 2>/dev/null || fail "${gz#"$prefix"/} is not a good gzip file"
done
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon is not $id"
exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
[ -x "$prefix/bin/$exec_program" ] || fail "the desktop entry runs '$exec_program', which is not in bin/"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata does not launch $id.desktop"
grep -q 'id="money-advertising">none<' "$metainfo" || fail "the metadata's content rating does not say: no adverts"
grep -q '<internet>offline-only</internet>' "$metainfo" || fail "the metadata does not say: offline only"
[ "$failures" -eq 0 ] && pass "the install tree holds every file"

# --- validators (Debian's, when installed) ------------------------------------------------------
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" && pass "desktop-file-validate" || fail "desktop-file-validate"
else
  skip "desktop-file-validate is not installed (Debian package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo" >"$tmp/appstream.log" 2>&1 &&
    pass "appstreamcli validate" || { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }
else
  skip "appstreamcli is not installed (Debian package appstream)"
fi
if command -v groff >/dev/null; then
  warnings="$(gzip -dc "$share/man/man6/playmap.6.gz" | groff -man -ww -z 2>&1)"
  [ -z "$warnings" ] && pass "the man page formats without warnings" || fail "man page: $warnings"
else
  skip "groff is not installed (Debian package groff-base)"
fi

# --- running from the prefix, with the source and build trees out of reach ----------------------
# A private mount namespace lays an empty folder over each hidden tree; without one (no user
# namespaces here) the game runs in plain sight of them and the check says so.
can_hide=0
if [ ${#hide[@]} -gt 0 ] && unshare --mount --map-root-user --propagation private true 2>/dev/null; then
  can_hide=1
fi
# Put before a command, runs it out of reach of the hidden trees, in the same process (so a
# signal sent to it reaches the game).
out_of_reach=()
if [ "$can_hide" -eq 1 ]; then
  export PLAYMAP_HIDE="$(printf '%s\n' "${hide[@]}")"
  out_of_reach=(unshare --mount --map-root-user --propagation private -- bash -c
    'while read -r d; do [ ! -d "$d" ] || mount -t tmpfs -o size=1m hidden "$d" || exit 98; done <<<"$PLAYMAP_HIDE"
     exec "$@"' out_of_reach)
fi
if [ "$can_hide" -eq 1 ]; then
  pass "the game runs with ${hide[*]} hidden"
else
  skip "hiding the build tree (no mount namespace here); the game runs in plain sight of it"
fi

run="$tmp/run"
home="$tmp/home"
mkdir -p "$run" "$home"
cd "$run"
export HOME="$home"
unset XDG_DATA_HOME

status=0
"${out_of_reach[@]}" "$prefix/bin/playmap" --headless --autoplay --start-scene Minigame01 \
  >"$tmp/autoplay.log" 2>&1 || status=$?
if [ "$status" -eq 0 ] && grep -q "^autoplay: Minigame01 completed" "$tmp/autoplay.log"; then
  pass "playmap --headless --autoplay --start-scene Minigame01 ($(grep -c '^autoplay: .* completed in ' "$tmp/autoplay.log") minigames completed)"
else
  tail -20 "$tmp/autoplay.log"
  fail "playmap --headless --autoplay --start-scene Minigame01 ended with status $status"
fi

# A window on SDL's offscreen driver: an earlier build's data (SDL's per-user folder) must reach
# the new data folder unchanged, and the earlier folder must stay as it was.
earlier="$home/.local/share/example.org/Playmap"
data="$home/.local/share/$id"
mkdir -p "$earlier"
printf '{\n  "sound": 0\n}\n' >"$earlier/settings.json"
printf 'eyJmaXJzdFRpbWVPcGVuRGF0ZSI6Ii04NTg0NDgxMzg2ODg1NDc3NTgwIn0=' >"$earlier/sess.ion"
cp -a "$earlier" "$tmp/earlier-before"
# Libraries that SDL opens and closes by itself leave allocations behind that LeakSanitizer (in a
# sanitizer build) reports against unknown modules; the headless run above keeps its leak check.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "${out_of_reach[@]}" "$prefix/bin/playmap" >"$tmp/window.log" 2>&1 &
window=$!
for _ in $(seq 1 100); do
  [ -s "$data/notifications.json" ] && break  # written once the start-up scenes have run
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
sleep 0.5
kill -TERM "$window" 2>/dev/null || true
status=0
wait "$window" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$tmp/window.log"
  fail "the windowed game ended with status $status"
elif ! cmp -s "$earlier/sess.ion" "$data/sess.ion"; then
  fail "the session file did not reach $data unchanged"
elif ! grep -q '"sound": 0' "$data/settings.json"; then
  fail "the music switch did not reach $data: $(cat "$data/settings.json")"
elif ! diff -r "$tmp/earlier-before" "$earlier" >/dev/null; then
  fail "the earlier data folder was changed"
else
  pass "windowed start: the earlier build's data reached $data unchanged"
fi

if [ "$failures" -ne 0 ]; then
  echo "check-install: $failures check(s) failed"
  exit 1
fi
echo "check-install: all checks passed"
