#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (preset fuzz, into build/fuzz/), runs each over its inputs in
# tests/fuzz/corpus/, then fuzzes them side by side, one core each. Fails on any crash, hang, leak or sanitizer report;
# the input that caused it is left in build/fuzz/found/<target>/.
# Usage: fuzz.sh [seconds of fuzzing per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

scripts/install-packages.sh build fuzz
PRESET=fuzz scripts/build.sh fuzz_targets

# Files that the build packages, which a target starts from as well; they are only read.
declare -A packaged=([car_model]=build/fuzz/resources/Cars [png]=build/fuzz/resources/Textures/Environment)
# A shipped car takes ten times as long as a small model, so the car model target favours the inputs that run quickly.
declare -A options=([car_model]=-entropic_scale_per_exec_time=1)
# Inputs as long as the largest one that a target starts from, and no shorter than this.
min_len=16384

pids=()
for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    target=${name%_fuzz}
    work=build/fuzz/found/$target
    rm -rf "$work" && mkdir -p "$work/new"
    inputs=("tests/fuzz/corpus/$target" ${packaged[$target]:-})
    largest=$(find "${inputs[@]}" -type f -printf '%s\n' | sort -n | tail -1)
    max_len=$((largest > min_len ? largest : min_len))
    dict=tests/fuzz/$target.dict
    [[ -f $dict ]] || dict=tests/fuzz/json.dict
    # New inputs go to a scratch folder; the kept ones are only read.
    build/fuzz/"$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len="$max_len" -dict="$dict" \
        ${options[$target]:-} -artifact_prefix="$work/" "$work/new" "${inputs[@]}" >"$work/log.txt" 2>&1 &
    pids+=("$!:$target")
done

failed=0
for entry in "${pids[@]}"; do
    if wait "${entry%%:*}"; then
        echo "fuzz ${entry#*:}: $(grep -o 'cov: [0-9]*' "build/fuzz/found/${entry#*:}/log.txt" | tail -1), no fault"
    else
        echo "fuzz ${entry#*:}: FAULT, see build/fuzz/found/${entry#*:}/log.txt" >&2
        failed=1
    fi
done
exit "$failed"
