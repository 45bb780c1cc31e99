#!/usr/bin/env bash
# The random-input soak: runs `playmap --headless --monkey` in parallel processes and adds up their
# figures (events, scenes, seeds, time, breaks, child lock answers). Exits 1 when any run found an
# invariant break (or failed), 0 otherwise.
#
#   scripts/soak.sh                          # the long soak: 10^7 events, 40 runs, 4 at a time
#   scripts/soak.sh --events 20000 --runs 1 --first-seed 3 --jobs 1   # one bounded run (CI)
#
# Options: --playmap BIN (default build/bin/playmap), --events TOTAL (default 10000000),
# --runs R (default 40; each run gets TOTAL/R events and its own seed), --first-seed S (default 1),
# --jobs J (default 4), --scene NAME (all events in one scene; default every scene in turn),
# --keep DIR (keep each run's output there), --assets DIR (for a copy of the program that is not in
# its build folder).
set -euo pipefail

playmap=build/bin/playmap
events=10000000
runs=40
first_seed=1
jobs=4
scene=""
keep=""
assets=""
while [ $# -gt 0 ]; do
    case "$1" in
        --playmap) playmap="$2"; shift 2 ;;
        --events) events="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --first-seed) first_seed="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --scene) scene="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        --assets) assets="$2"; shift 2 ;;
        *) echo "soak: unknown option $1" >&2; exit 2 ;;
    esac
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
per_run=$((events / runs))
start=$(date +%s)

run_one() {
    local seed="$1"
    local args=(--headless --monkey "$per_run" --seed "$seed" --data-dir "$work/data-$seed")
    [ -n "$scene" ] && args+=(--start-scene "$scene")
    [ -n "$assets" ] && args+=(--assets "$assets")
    local status=0
    "$playmap" "${args[@]}" >"$work/out-$seed" 2>"$work/err-$seed" || status=$?
    echo "$status" >"$work/status-$seed"
}
export -f run_one
export playmap per_run work scene assets

seq "$first_seed" $((first_seed + runs - 1)) | xargs -P "$jobs" -I{} bash -c 'run_one {}'
end=$(date +%s)

total_events=0
total_breaks=0
total_answers=0
total_solves=0
failed_runs=0
scenes_seen=""
for seed in $(seq "$first_seed" $((first_seed + runs - 1))); do
    out="$work/out-$seed"
    status=$(cat "$work/status-$seed")
    summary=$(grep -E '^monkey: [0-9]+ events' "$out" || true)
    n=$(echo "$summary" | sed -nE 's/^monkey: ([0-9]+) events.*/\1/p')
    b=$(sed -nE 's/^monkey: ([0-9]+) invariant break.*/\1/p' "$out")
    a=$(sed -nE 's/.* ([0-9]+) two-digit answers, ([0-9]+) solved.*/\1/p' "$out")
    s=$(sed -nE 's/.* ([0-9]+) two-digit answers, ([0-9]+) solved.*/\2/p' "$out")
    scenes_seen="$scenes_seen $(echo "$summary" | sed -nE 's/.*visited:(.*)/\1/p' | tr ' ' '\n' | grep -E '^(Menu|Minigame[0-9]+)$' | tr '\n' ' ')"
    # A run without its pictures and sounds tries a different game: it counts as failed.
    if [ "$status" -ne 0 ] && [ "$status" -ne 1 ] || [ -z "$n" ] || grep -q "no built assets" "$work/err-$seed"; then
        failed_runs=$((failed_runs + 1))
        echo "soak: the run with seed $seed stopped with status $status:"
        tail -n 20 "$out" "$work/err-$seed"
    fi
    total_events=$((total_events + ${n:-0}))
    total_breaks=$((total_breaks + ${b:-0}))
    total_answers=$((total_answers + ${a:-0}))
    total_solves=$((total_solves + ${s:-0}))
    if [ "${b:-0}" -gt 0 ]; then
        echo "soak: seed $seed:"
        grep -E '^monkey: break' "$out" | head -n 20
    fi
    if [ -n "$keep" ]; then
        mkdir -p "$keep"
        cp "$out" "$keep/seed-$seed.txt"
    fi
done
scene_count=$(echo "$scenes_seen" | tr ' ' '\n' | grep -v '^$' | sort -u | wc -l)
echo "soak: $total_events events in $runs runs (seeds $first_seed to $((first_seed + runs - 1)), $jobs at a time)," \
    "$scene_count scenes visited, $((end - start)) s; child lock: $total_answers two-digit answers," \
    "$total_solves solved; $total_breaks invariant breaks, $failed_runs failed runs"
if [ "$total_breaks" -ne 0 ] || [ "$failed_runs" -ne 0 ]; then exit 1; fi
