#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options go to the game: try --help.
set -euo pipefail
root=$(dirname "$0")

PRESET=release "$root/scripts/build.sh" skarden
exec "$root/build/release/skarden" "$@"
