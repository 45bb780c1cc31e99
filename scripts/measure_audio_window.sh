#!/usr/bin/env bash
# Measures the game window's sound output on a virtual display (Xvfb) with SDL's dummy audio
# driver (no sound card here: the dummy driver asks for blocks at the device's pace, so the mixer
# runs as it would on a device, but nothing is heard and the hardware's own latency is not seen).
#
#   scripts/measure_audio_window.sh latency [TAPS]   clicks the child lock's keypad TAPS times
#                                                    (default 60) and reports touch-to-sound times
#   scripts/measure_audio_window.sh autoplay         the whole autoplay chain in a window (about
#                                                    eleven minutes of real time), then underruns
#
# Prints the game's "audio summary" line; the log is kept in build/measure/. Needs Xvfb and
# xdotool (apt-get install xvfb xdotool) and a release build (build/bin/playmap).
set -euo pipefail
mode="${1:-latency}"
taps="${2:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/bin/playmap"
out="$root/build/measure"
mkdir -p "$out"
log="$out/audio_${mode}.log"
data="$(mktemp -d)"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
    if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then kill "$game" 2>/dev/null || true; fi
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

case "$mode" in
latency)
    "$bin" --debug --data-dir "$data" >"$log" 2>&1 &
    game=$!
    sleep 8  # the splash, then the map's start view
    win="$(xdotool search --sync --name Playmap | head -1)"
    click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
    click 80 80  # the parents button: its press sounds, and the child lock opens
    sleep 1.5
    for ((i = 0; i < taps; i += 2)); do
        click 390 410  # key 1
        sleep 0.3
        click 840 517  # delete
        sleep 0.3
    done
    sleep 0.5
    kill -TERM "$game"  # SDL turns it into a quit: the game ends its loop and writes its summary
    wait "$game" || true
    game=""
    ;;
autoplay)
    "$bin" --autoplay --debug --data-dir "$data" >"$log" 2>&1
    ;;
*)
    echo "usage: $0 latency [TAPS] | autoplay" >&2
    exit 2
    ;;
esac

grep -c "audio: touch to sound" "$log" | sed 's/^/touches that started a sound: /'
grep "autoplay: .* completed\|audio summary" "$log" || true
