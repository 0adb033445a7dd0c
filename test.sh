#!/usr/bin/env bash
# Installs, builds and runs every test.
#   ./test.sh             regular build in build/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviourSanitizer in build-asan/
#   ./test.sh --tsan      ThreadSanitizer on the threaded tests in build-tsan/
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

MODE="${1:-}"
JOBS="$(nproc)"
case "$MODE" in
    "")         DIR=build;      SAN="";      LABEL="" ;;
    --sanitize) DIR=build-asan; SAN=address; LABEL="" ;;
    --tsan)     DIR=build-tsan; SAN=thread;  LABEL="threads" ;;
    *) echo "usage: $0 [--sanitize|--tsan]" >&2; exit 2 ;;
esac

cmake -S . -B "$DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIXSIP_SANITIZE="$SAN" >/dev/null
if [ -n "$LABEL" ]; then
    # Only the threaded test programs run under ThreadSanitizer.
    cmake --build "$DIR" -j "$JOBS" --target threads_tests
else
    cmake --build "$DIR" -j "$JOBS"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
if [ -n "$LABEL" ]; then
    ctest --test-dir "$DIR" --output-on-failure -j "$JOBS" -L "$LABEL"
else
    ctest --test-dir "$DIR" --output-on-failure -j "$JOBS"
fi
