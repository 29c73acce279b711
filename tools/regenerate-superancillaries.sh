#!/usr/bin/env bash
# Regenerates src/fdravel/phase/superancillary_tables.cpp, the superancillary tables of
# every equation of the registry, in binary128 (a few seconds per equation),
# then checks them: every superancillary test, the slow ones included.
# Usage: tools/regenerate-superancillaries.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S . -B "$build_dir" -DFDRAVEL_WERROR=ON -DPython3_EXECUTABLE=/usr/bin/python3 >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target fdravel-superancillary-generator
"$build_dir/src/fdravel/phase/fdravel-superancillary-generator" "$PWD/src/fdravel/phase/superancillary_tables.cpp"
cmake --build "$build_dir" -j"$(nproc)" --target superancillary_tests
FDRAVEL_SLOW_TESTS=1 ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" -R '^Superancillary'
