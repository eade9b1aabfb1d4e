#!/usr/bin/env bash
# Runs one test program of the address-sanitizer build. At exit the leak checker stops every thread to look for
# leaks, and its own tracer may crash doing so, after every test has passed. Only such a run is repeated, once; a leak
# it reports, a failed test or any other fault counts as it stands.
# Usage: sanitized.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
# To find a thread's dynamic TLS, the leak checker follows __tls_get_addr and guesses the layout of glibc's blocks. A
# block that happens to start 16 bytes into a page passes for an older glibc's, and the range that the header in
# front of it then names is not mapped: the tracer crashes, in the same test every time until the memory is laid out
# otherwise.
# This glibc allocates those blocks with malloc, where the checker sees them as it sees the rest of the heap.
export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

for attempt in 1 2; do
    "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    ((status != 0)) && ((attempt == 1)) &&
        grep -q '^Tracer caught signal' "$log" &&
        grep -q 'LeakSanitizer has encountered a fatal error' "$log" &&
        grep -q '^\[  PASSED  \]' "$log" &&
        ! grep -q -e '^\[  FAILED  \]' -e 'ERROR: [A-Za-z]*Sanitizer' -e 'runtime error:' "$log" || break
    echo "The leak checker crashed after the tests had passed; running them once more."
done
exit "$status"
