#!/usr/bin/env bash
# Installs what is missing of the named sections of packages.txt. Usage: install-packages.sh build [test ...]
set -euo pipefail

section() {
    awk -v header="[$1]" '/^\[/ { inside = ($0 == header); next } inside && /^[^#]/' "$(dirname "$0")/packages.txt"
}
mapfile -t wanted < <(for name in "$@"; do section "$name"; done)

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian, so nothing is installed for you. Skarden needs your system's equivalents of:" >&2
    echo "  ${wanted[*]}" >&2
    exit 0
fi

missing=()
for package in "${wanted[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)
echo "Installing ${missing[*]}"
"${as_root[@]}" apt-get update || true
if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
    echo "Could not install these packages; please install them, then try again:" >&2
    echo "  ${missing[*]}" >&2
    exit 1
fi
