#!/usr/bin/env bash
# Installs what is missing and builds into build/<preset>/. Usage: [PRESET=release|asan|tsan] build.sh [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-release}

scripts/install-packages.sh build
[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
ninja -C "build/$preset" "$@"
