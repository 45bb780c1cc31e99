#!/usr/bin/env bash
# Runs the playmap program with bad options and bad scripts: each case must end with its exit
# status and message, never with an abort. Usage: cli_test.sh PATH_TO_PLAYMAP
set -u
playmap="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME STATUS STDERR_TEXT SCRIPT_TEXT ARGS... : runs playmap ARGS with SCRIPT_TEXT on standard
# input (when --script - is among ARGS), then compares the status and looks for STDERR_TEXT.
check() {
    local name="$1" want="$2" text="$3" script="$4"
    shift 4
    local out="$work/out" err="$work/err"
    printf '%b' "$script" | "$playmap" "$@" >"$out" 2>"$err"
    local got=$?
    if [ "$got" -ne "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$err"; }; then
        echo "FAIL $name: status $got (want $want), stderr:"
        head -c 600 "$err"
        echo
        failures=$((failures + 1))
    fi
    # A dump that was printed is one line of JSON per dump: it starts and ends as an object.
    if [ "$want" -eq 0 ] && [ -s "$out" ] && ! grep -qE '^\{.*\}$' "$out"; then
        echo "FAIL $name: the dump is not one JSON line"
        failures=$((failures + 1))
    fi
}

data="$work/data"
mkdir -p "$work/folder"
h=(--headless --data-dir "$data")

check "seed too large" 2 "bad seed" "" "${h[@]}" --seed 99999999999999999999999
check "negative seed" 2 "bad seed" "" "${h[@]}" --seed -1
check "size above the limit" 2 "bad size" "" "${h[@]}" --size 8193x720
check "size overflowing an int" 2 "bad size" "" "${h[@]}" --size 99999999999x720
check "size below the limit" 2 "bad size" "" "${h[@]}" --size 63x720
check "script is a folder" 2 "it is a folder" "" "${h[@]}" --script "$work/folder"
check "script is missing" 2 "cannot open the script" "" "${h[@]}" --script "$work/none.txt"
check "size then shot" 2 "script line 1: bad size" "size 2147483647 2147483647\nshot $work/x.png\n" \
    "${h[@]}" --script -
check "huge wait" 2 "script line 2: bad seconds" "frames 1\nwait 1e30\n" "${h[@]}" --script -
check "huge drag time" 2 "script line 1: bad seconds" "drag DontDestroy 1 1 1e30\n" "${h[@]}" --script -
check "path with a space" 0 "" "frames 2\ndump DontDestroy/Main Camera\n" "${h[@]}" --script -
check "start scene with a bad byte" 0 "" "frames 2\ndump\n" "${h[@]}" --debug --start-scene $'\xff' --script -
printf '\xff{"firstTimeOpenDate":\xfe}' >"$work/sess.ion"
mkdir -p "$work/bad-session" && cp "$work/sess.ion" "$work/bad-session/sess.ion"
check "session file with bad bytes" 0 "" "wait 4\ndump\n" --headless --debug --data-dir "$work/bad-session" --script -

# A windowed start with no display says so and fails, instead of running unseen.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$playmap" --data-dir "$data" >"$work/out" 2>"$work/err"
got=$?
if [ "$got" -eq 0 ] || [ "$got" -eq 124 ] || ! grep -qF "no display found" "$work/err"; then
    echo "FAIL windowed start without a display: status $got, stderr:"
    head -c 600 "$work/err"
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "all cases passed"
