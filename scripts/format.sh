#!/usr/bin/env bash
# Lays out every source file with clang-format. With --check, only reports those that differ.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh format
mode=(-i)
[[ ${1:-} != --check ]] || mode=(--dry-run --Werror)
find src tests tools \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -n 20 -P "$(nproc)" clang-format "${mode[@]}"
