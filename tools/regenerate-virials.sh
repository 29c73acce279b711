#!/usr/bin/env bash
# Regenerates src/fdravel/virial/exact_virial_tables.cpp, the tables of the
# exact third virial coefficient of both Lennard-Jones pair potentials, from
# the direct quadrature in long double (several minutes).
# Usage: tools/regenerate-virials.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S . -B "$build_dir" -DFDRAVEL_WERROR=ON -DPython3_EXECUTABLE=/usr/bin/python3 >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target fdravel-virial-generator
"$build_dir/src/fdravel/virial/fdravel-virial-generator" "$PWD/src/fdravel/virial/exact_virial_tables.cpp"
