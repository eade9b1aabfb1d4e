#!/usr/bin/env bash
# Records the co-driver's clips from content/voice/calls.txt with two speech synthesisers. The clips are committed, so
# this is needed only after changing the words or their sound.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh voice

readonly level_db=-21.5 # RMS: some ten decibels above the engine at full throttle
work=$(mktemp -d)
trap 'rm -r "$work"' EXIT

speak_en() { flite -voice rms --setf duration_stretch=0.9 --setf int_f0_target_mean=112 -t "$1" -o "$2"; }
speak_ru() { text2wave -eval '(voice_msu_ru_nsh_clunits)' -o "$2" <<<"$1"; }

# record <language> <key> <words>: a long call is hurried toward 0.58 s, and a short one drawn out a little.
record() {
    local trim=(silence 1 0.005 -48d) intercom=(highpass 240 lowpass 4600 equalizer 2300 1.2q 5)
    local even=(compand 0.002,0.05 -70,-70,-45,-36,-24,-14,0,-8 0 -20 0.004)
    local tempo gain
    "speak_$1" "$3" "$work/spoken.wav"
    sox -R "$work/spoken.wav" -e float "$work/trimmed.wav" norm -6 "${trim[@]}" reverse "${trim[@]}" reverse
    tempo=$(soxi -D "$work/trimmed.wav" | awk '{ t = $1 / 0.58; print (t < 0.85 ? 0.85 : t > 1.5 ? 1.5 : t) }')
    sox -R "$work/trimmed.wav" "$work/coloured.wav" pad 0 0.1 tempo -s "$tempo" "${intercom[@]}" norm -3 "${even[@]}" \
        overdrive 4 0 fade 0.004 reverse "${trim[@]}" fade 0.015 reverse
    gain=$(sox "$work/coloured.wav" -n stats 2>&1 | awk -v wanted=$level_db '/RMS lev/ { print wanted - $4 }')
    mkdir -p "content/voice/$1"
    sox -R -D "$work/coloured.wav" -b 16 -e signed "content/voice/$1/$2.wav" gain "$gain"
}

while IFS='|' read -r key english russian; do
    record en "${key// /}" "$english"
    record ru "${key// /}" "$russian"
done < <(grep -v '^#' content/voice/calls.txt)
