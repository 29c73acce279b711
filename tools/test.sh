#!/usr/bin/env bash
# Sets up, builds and runs every test, the slow ones included (a plain
# `ctest` skips those). With --sanitize, a second build runs the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
export FDRAVEL_SLOW_TESTS=1

if [ "${1:-}" = "--sanitize" ]; then
  bash tools/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DFDRAVEL_SANITIZE=ON -DFDRAVEL_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
else
  bash tools/setup.sh build
  ctest --test-dir build --output-on-failure -j"$(nproc)"
fi
