#!/usr/bin/env bash
# Records the co-driver's clips from content/voice/calls.txt with two speech synthesisers. The clips are committed, so
# this is needed only after changing the words or their sound.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh voice

readonly level_db=-21.5 # RMS: some ten decibels above the engine at full throttle
work=$(mktemp -d)
trap 'rm -r "$work"' EXIT

speak_en() { flite -voice rms --setf duration_stretch=0.8 --setf int_f0_target_mean=112 -t "$1" -o "$2"; }
speak_ru() { text2wave -eval '(voice_msu_ru_nsh_clunits)' -o "$2" <<<"$1"; }

# record <language> <tempo> <key> <words>
record() {
    local trim=(silence 1 0.005 -42d) intercom=(highpass 240 lowpass 4600 equalizer 2300 1.2q 5)
    local even=(compand 0.002,0.05 -70,-70,-45,-36,-24,-14,0,-8 0 -20 0.004)
    "speak_$1" "$4" "$work/spoken.wav"
    sox -R "$work/spoken.wav" -e float "$work/coloured.wav" norm -6 "${trim[@]}" reverse "${trim[@]}" reverse \
        tempo -s "$2" "${intercom[@]}" norm -3 "${even[@]}" overdrive 4 0 fade 0.004 reverse fade 0.015 reverse
    local gain
    gain=$(sox "$work/coloured.wav" -n stats 2>&1 | awk -v wanted=$level_db '/RMS lev/ { print wanted - $4 }')
    mkdir -p "content/voice/$1"
    sox -R -D "$work/coloured.wav" -b 16 -e signed "content/voice/$1/$3.wav" gain "$gain"
}

while IFS='|' read -r key english russian; do
    record en 1.1 "${key// /}" "$english"
    record ru 1.35 "${key// /}" "$russian"
done < <(grep -v '^#' content/voice/calls.txt)
