#!/usr/bin/env bash
# Prints the performance budgets beside what this machine measures, as a markdown table. It takes about ten minutes,
# and its times mean something only while the machine is otherwise idle.
#
# Usage: bench.sh [--brief]
# With --brief it takes seconds, and its times are not judged. Either way it fails only when a count is over budget.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
export LC_NUMERIC=C

case "$*" in
    "") brief=false size=1280x720 drawn=(--seconds 60) undrawn=() repeats=5 rounds=20 ;;
    --brief) brief=true size=320x180 drawn=(--seconds 8 --fps 4) undrawn=(--seconds 30) repeats=1 rounds=3 ;;
    *) echo "Usage: bench.sh [--brief]" >&2 && exit 2 ;;
esac

PRESET=release scripts/build.sh skarden skarden-drive skarden-bench >&2
bin=build/release
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

declare -A stages=([default stage]=zaduri_shakedown [hairpin pass]=col_des_choucas [marathon]=grande_traversee
    [sprint]=saint_orsan_sprint)
declare -A reports
status=0

# Runs a program, and shows its log only when it fails.
quietly() { "$@" 2>"$scratch/log" || { cat "$scratch/log" >&2 && return 1; }; }
# drive STAGE [OPTIONS...]: prints the report.
drive() { quietly $bin/skarden-drive --stage "${stages[$1]}" "${@:2}"; }
# field NAME REPORT
field() { sed -nE "s/.*\"$1\":(\"([^\"]*)\"|([^,}]*)).*/\2\3/p" <<<"$2" | grep .; }
calculate() { awk "BEGIN { print ($1) }"; }
# median COMMAND...: of the numbers it prints when run several times.
median() { for _ in $(seq $repeats); do "$@"; done | sort -g | sed -n "$((repeats / 2 + 1))p"; }

load_seconds() { field load_s "$(drive "$1" --quality "${2,}" --render $size --seconds 0 --fps 3)"; }

launch_seconds() {
    local start=$EPOCHREALTIME line log game
    exec {log}< <(XDG_DATA_HOME=$scratch SDL_VIDEODRIVER=offscreen exec $bin/skarden --window $size 2>&1)
    game=$!
    while read -r -t 60 -u $log line && [[ $line != *"first picture"* ]]; do :; done
    local end=$EPOCHREALTIME
    kill $game && wait $game
    [[ $line == *"first picture"* ]] && calculate "$end - $start"
}

# row figure|count WHAT '<='|'>='|'<' BUDGET UNIT DECIMALS COMMAND...: the command prints the measurement.
# A count is the same on every machine; a figure is not.
row() {
    local kind=$1 what=$2 relation=$3 budget=$4 unit=${5:+ $5} decimals=$6 value verdict=yes
    local -A words=(['<=']="at most" ['>=']="at least" ['<']=under)
    value=$("${@:7}")
    if [[ $kind == figure ]] && $brief; then
        verdict=-
    elif [[ $(calculate "$value $relation $budget") == 0 ]]; then
        verdict='**no**'
        [[ $kind == figure ]] || status=1
    fi
    local shown
    shown=$(printf "%.${decimals}f" "$value")
    [[ $shown =~ ^-0(\.0*)?$ ]] && shown=${shown#-}  # a shrinkage too small to show is no change
    printf "| %s | %s %s%s | %s%s | %s |\n" "$what" "${words[$relation]}" "$budget" "$unit" "$shown" "$unit" $verdict
}

# frame_rows QUALITY FPS TRIANGLES DRAW_CALLS
frame_rows() {
    local quality=$1 fps=$2 stage report
    for stage in "default stage" "hairpin pass" marathon; do
        report=$(drive "$stage" --quality "${quality,}" --render $size "${drawn[@]}")
        reports[$stage $quality]=$report
        row figure "$stage, $quality: frame rate" '>=' "$fps" fps 1 field fps "$report"
        if [[ "$stage $quality" == "default stage Low" ]]; then
            row figure "$stage, $quality: p99 frame" '<=' 28 ms 1 field frame_ms_p99 "$report"
        fi
        row count "$stage, $quality: triangles" '<=' "$3" "" 0 field triangles_max "$report"
        row count "$stage, $quality: draw calls" '<=' "$4" "" 0 field draw_calls_max "$report"
        # The other stages may be a fifth slower.
        fps=$(calculate "0.8 * $2")
    done
}

load_rows() {
    for quality in Low High; do
        row figure "default stage, $quality: load" '<=' 0.4 s 2 median load_seconds "default stage" $quality
        row figure "marathon, $quality: load" '<=' 1.5 s 2 median load_seconds marathon $quality
    done
    row figure "launch to the first menu frame" '<=' 0.7 s 2 median launch_seconds
}

simulation_rows() {
    local stage report
    local -A speeds
    for stage in "default stage" sprint marathon; do
        report=$(drive "$stage" "${undrawn[@]}")
        speeds[$stage]=$(field sim_speed "$report")
        row figure "$stage: speed without drawing" '>=' 40 × 0 echo "${speeds[$stage]}"
        row count "$stage: allocations a step" '<' 0.01 "" 4 field allocations_per_step "$report"
    done
    row figure "marathon's speed over the sprint's" '>=' 0.8 "" 2 calculate "${speeds[marathon]} / ${speeds[sprint]}"
}

memory_rows() {
    row figure "default stage, Low: peak memory" '<=' 300 MB 0 field peak_rss_mb "${reports[default stage Low]}"
    row figure "marathon, Low: peak memory" '<=' 500 MB 0 field peak_rss_mb "${reports[marathon Low]}"
    local trips="menu to stage and back, rounds 3 to $rounds"
    row count "$trips: more GL objects" '<=' 0 "" 0 field device_object_growth "$bench"
    # No growth, to within what the allocator keeps at hand and two large pages.
    row figure "$trips: more heap, without drawing" '<=' 0.05 MB 2 field heap_growth_mb "$bench"
    row figure "$trips: more peak memory" '<=' 4 MB 0 field peak_rss_growth_mb "$bench"
}

bench=$(quietly $bin/skarden-bench $rounds)
echo "Drawn at $size by $(field device "$bench") on $(nproc) cores, where an empty 1280x720 frame takes" \
    "$(printf %.1f "$(field empty_frame_ms "$bench")") ms. The budgets are for 2.5 ms."
echo
echo "| What | Budget | Measured | Met |"
echo "|---|---|---|---|"
frame_rows Low 55 120000 150
frame_rows High 25 400000 300
load_rows
simulation_rows
memory_rows
exit $status
