#!/usr/bin/env bash
# Regenerates src/fdravel/transport/collision_tables.cpp, the tables of the
# collision integrals Omega(1,1)* and Omega(2,2)* of the full and the truncated
# and shifted Lennard-Jones potentials, from their numerical integrals (about
# ten seconds per potential). Running it twice gives the same file.
# Usage: tools/regenerate-collision-integrals.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S . -B "$build_dir" -DFDRAVEL_WERROR=ON -DPython3_EXECUTABLE=/usr/bin/python3 >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target fdravel-collision-table-generator
"$build_dir/src/fdravel/transport/fdravel-collision-table-generator" "$PWD/src/fdravel/transport/collision_tables.cpp"
