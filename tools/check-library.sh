#!/usr/bin/env bash
# Checks the installed library as another program sees it: installs the
# Development component into an empty prefix, builds examples/cpp against it
# through find_package(Fdravel) and through pkg-config (never the build tree),
# and compares the example's saturation state with ljstate's to 1e-12. Also
# checks that every installed header lies under fdravel/ (no bare name that a
# system header could have) and that the library's own functions are in
# namespace fdravel.
# Usage: tools/check-library.sh [BUILD_DIR]   (default: build, built already)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="$(realpath "${1:-build}")"
fail() { echo "check-library: $*" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" --component Development >/dev/null

# Every header is under include/fdravel/.
stray="$(find "$prefix/include" -mindepth 1 -maxdepth 1 ! -name fdravel)"
[ -z "$stray" ] || fail "installed beside include/fdravel: $stray"
[ -n "$(find "$prefix/include/fdravel" -name '*.h' -print -quit)" ] || fail "no header installed"
[ ! -e /usr/include/fdravel ] || [ "$(realpath /usr/include/fdravel)" != "$(realpath "$prefix/include/fdravel")" ] ||
  fail "include/fdravel is a system folder"

# The functions the library defines (strong symbols; instantiations of the
# standard library aside) are in namespace fdravel.
lib="$(find "$prefix" -name libfdravel.a | head -n 1)"
[ -n "$lib" ] || fail "libfdravel.a was not installed"
read -r ours others < <(nm -C --defined-only "$lib" | awk '
  $2 == "T" || $2 == "W" {
    $1 = ""; $2 = ""; name = substr($0, 3)
    if (name ~ /^(std::|__gnu_cxx::|void std::|bool std::)/) next
    if (name ~ /^([^(]* )?fdravel::/) ours++; else { others++; print "outside fdravel: " name > "/dev/stderr" }
  }
  END { print ours + 0, others + 0 }')
awk -v a="$ours" -v b="$others" 'BEGIN { exit !(a / (a + b) >= 0.9) }' ||
  fail "$others of $((ours + others)) functions outside namespace fdravel"
echo "Functions in namespace fdravel: $ours of $((ours + others))"

expected="$("$build_dir/cli/ljstate" saturation --eos thol --tsv 1.0 | awk -F'\t' 'NR == 2 { print $3, $4, $5 }')"
compare() {  # the first line of an example's output against ljstate's
  local line="$1" how="$2"
  /usr/bin/python3 - "$line" "$expected" "$how" <<'PY' || fail "$how: $line"
import re, sys
line, expected, how = sys.argv[1:]
got = [float(x) for x in re.findall(r"(?:p_sat|rho_liq|rho_vap) = ([^,\s]+)", line)]
want = [float(x) for x in expected.split()]
assert len(got) == 3 and all(abs(g - w) <= 1e-12 * abs(w) for g, w in zip(got, want)), (got, want)
print(f"{how}: p_sat, rho_liq, rho_vap equal ljstate's to 1e-12")
PY
}

cmake -S examples/cpp -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
compare "$("$work/cmake-build/fdravel_example" | head -n 1)" "find_package(Fdravel)"

export PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name fdravel.pc | head -n 1)")"
# shellcheck disable=SC2046
g++ -o "$work/pkg-config-example" examples/cpp/main.cpp $(pkg-config --cflags --libs fdravel)
compare "$("$work/pkg-config-example" | head -n 1)" "pkg-config fdravel"
