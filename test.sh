#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Needs no display, GPU or sound card.
# Usage: [PRESET=release|asan|tsan] test.sh [ctest options, such as -R Minimap or -L vehicle]
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh build test
scripts/build.sh
ctest --test-dir "build/${PRESET:-release}" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
