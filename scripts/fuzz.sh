#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz (the "fuzz" preset) for a bounded time each, starting
# from its kept corpus in tests/fuzz/<name> (copied: the kept corpus is not grown by CI), and prints
# each target's executions and corpus size. A crash stops with status 1 and leaves the input in
# build/fuzz/findings/<name>/; turn it into a unit test and a corpus file.
#   scripts/fuzz.sh [SECONDS_PER_TARGET (default 30)] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in tests/fuzz/*/; do targets+=("$(basename "$f")"); done
fi
status=0
for name in "${targets[@]}"; do
    bin="build/fuzz/bin/fuzz_$name"
    corpus="$(mktemp -d)"
    findings="build/fuzz/findings/$name"
    mkdir -p "$findings"
    cp tests/fuzz/"$name"/* "$corpus"/
    kept=$(ls tests/fuzz/"$name" | wc -l)
    log="$findings/log.txt"
    if (cd "$findings" && "../../../../$bin" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=1024 \
        "$corpus" >"log.txt" 2>&1); then
        result="no crash"
    else
        result="CRASH (see $log)"
        status=1
    fi
    runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log" | tail -1)
    size=$(ls "$corpus" | wc -l)
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, corpus $kept kept -> $size inputs, $result"
    rm -rf "$corpus"
done
exit $status
