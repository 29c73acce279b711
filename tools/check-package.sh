#!/usr/bin/env bash
# Checks the Debian package: builds it with tools/package.sh (or takes the
# .deb given), checks the files it holds, its dependencies, its manual pages
# and lintian (no errors allowed). As root, where fdravel is not installed yet,
# it then installs the package, runs the programs and the module from outside
# the source tree, removes it again and checks that no file of it remains.
# Usage: tools/check-package.sh [DEB]
set -euo pipefail
[ $# -eq 0 ] || deb="$(realpath "$1")"
cd "$(dirname "$0")/.."

fail() { echo "check-package: $*" >&2; exit 1; }
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
need=()
command -v lintian >/dev/null || need+=(lintian)
command -v man >/dev/null || need+=(man-db)
if ((${#need[@]})); then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

version="$(sed -n 's/^project(fdravel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || fail "no version in CMakeLists.txt"
if [ -z "${deb:-}" ]; then
  bash tools/package.sh build-package
  deb="$PWD/build-package/fdravel_${version}_$(dpkg --print-architecture).deb"
fi
[ -f "$deb" ] || fail "$deb was not built"
echo "Checking $deb"

# The change log's latest entry is this version.
changelog_version="$(sed -n '1s/^fdravel (\([^)]*\)).*/\1/p' packaging/changelog)"
[ "$changelog_version" = "$version" ] || fail "packaging/changelog starts with $changelog_version, the project is $version"

# Every file the package must hold, and nothing else.
expected=(
  /usr/bin/fdravel /usr/bin/fdravel-plot /usr/bin/ljstate
  "/usr/lib/python3/dist-packages/fdravel.cpython-*.so"
  /usr/share/fdravel/data/critical_point_potoff1998.csv
  /usr/share/fdravel/data/critical_point_vrabec2006.csv
  /usr/share/fdravel/data/ljts_vle_vrabec2006.csv
  /usr/share/fdravel/data/srsw_mc_isotherms.csv
  /usr/share/fdravel/data/srsw_tmmc_saturation.csv
  /usr/share/fdravel/data/transport/lj_D_baidakov2011.csv
  /usr/share/fdravel/data/transport/lj_D_heldout.csv
  /usr/share/fdravel/data/transport/lj_D_meier2004.csv
  /usr/share/fdravel/data/transport/lj_D_train.csv
  /usr/share/fdravel/data/transport/lj_eta_galliero2005.csv
  /usr/share/fdravel/data/transport/lj_eta_heldout.csv
  /usr/share/fdravel/data/transport/lj_eta_meier2004.csv
  /usr/share/fdravel/data/transport/lj_eta_train.csv
  /usr/share/fdravel/data/transport/lj_lambda_baidakov2014.csv
  /usr/share/fdravel/data/transport/lj_lambda_galliero2009.csv
  /usr/share/fdravel/data/transport/lj_lambda_heldout.csv
  /usr/share/fdravel/data/transport/lj_lambda_train.csv
  /usr/share/fdravel/data/transport/ljts_lautenschlaeger2019.csv
  /usr/share/applications/fdravel.desktop /usr/share/applications/fdravel-plot.desktop
  /usr/share/icons/hicolor/scalable/apps/fdravel.svg /usr/share/icons/hicolor/scalable/apps/fdravel-plot.svg
  /usr/share/pixmaps/fdravel.xpm
  /usr/share/mime/packages/fdravel.xml
  /usr/share/man/man1/ljstate.1.gz /usr/share/man/man1/fdravel.1.gz /usr/share/man/man1/fdravel-plot.1.gz
  /usr/share/doc/fdravel/copyright /usr/share/doc/fdravel/changelog.gz
)
# The README and docs/validation.md, and every figure they show.
expected+=(/usr/share/doc/fdravel/README.md /usr/share/doc/fdravel/docs/validation.md)
mapfile -t figures < <({ grep -o '](docs/[^)]*\.png)' README.md | sed 's#^](docs/##; s#)$##'
                         grep -o '](\([^)/]*\.png\))' docs/validation.md | sed 's#^](##; s#)$##'; } | sort -u)
((${#figures[@]})) || fail "no figures found in README.md and docs/validation.md"
for figure in "${figures[@]}"; do expected+=("/usr/share/doc/fdravel/docs/$figure"); done
for n in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${n}x${n}/apps/fdravel.png" "/usr/share/icons/hicolor/${n}x${n}/apps/fdravel-plot.png")
done
mapfile -t files < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's#^\./#/#; /[^/]$/p')
for pattern in "${expected[@]}"; do
  n=0
  for f in "${files[@]}"; do [[ $f == $pattern ]] && n=$((n + 1)); done
  [ "$n" -eq 1 ] || fail "the package holds $n files $pattern, expected 1"
done
for f in "${files[@]}"; do
  ok=0
  for pattern in "${expected[@]}"; do [[ $f == $pattern ]] && ok=1 && break; done
  [ "$ok" -eq 1 ] || fail "the package holds the unexpected file $f"
done

# The libraries (found by dpkg-shlibdeps) and the interpreter it needs.
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6 libqt6svg6 "python3 (<<" python3-numpy; do
  [[ $depends == *"$d"* ]] || fail "Depends lacks $d: $depends"
done

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
# fdravel-plot declares the type of the window's tables, for all three names.
mime_type="$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$tree/usr/share/mime/packages/fdravel.xml")"
grep -q "^MimeType=.*$mime_type;" "$tree/usr/share/applications/fdravel-plot.desktop" ||
  fail "fdravel-plot.desktop does not declare $mime_type"
for glob in 'IsoT\*.dat' 'IsoRho\*.dat' 'IsoP\*.dat'; do
  grep -q "<glob pattern=\"$glob\"" "$tree/usr/share/mime/packages/fdravel.xml" || fail "fdravel.xml lacks $glob"
done
# The installed documents' links to figures and to each other hold.
doc="$tree/usr/share/doc/fdravel"
while read -r link; do
  [ -f "$doc/$link" ] || fail "README.md links to $link, which the package lacks"
done < <(grep -o '](docs/[^)#]*)' "$doc/README.md" | sed 's#^](##; s#)$##')
while read -r link; do
  [ -f "$doc/docs/$link" ] || fail "docs/validation.md links to $link, which the package lacks"
done < <(grep -o '](\([^)#:/]*\.png\))' "$doc/docs/validation.md" | sed 's#^](##; s#)$##')
# The manual pages format without a warning.
for page in "$tree"/usr/share/man/man1/*.1.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

lintian --fail-on error "$deb" || fail "lintian reports errors"

# The development package beside it: headers under /usr/include/fdravel, the
# static library, the CMake package and fdravel.pc, with its own copyright.
dev_deb="$(dirname "$deb")/libfdravel-dev_${version}_$(dpkg --print-architecture).deb"
[ -f "$dev_deb" ] || fail "$dev_deb was not built"
mapfile -t dev_files < <(dpkg-deb --fsys-tarfile "$dev_deb" | tar -t | sed -n 's#^\./#/#; /[^/]$/p')
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
for f in /usr/include/fdravel/eos/registry.h "/usr/lib/$multiarch/libfdravel.a" \
         "/usr/lib/$multiarch/cmake/Fdravel/FdravelConfig.cmake" \
         "/usr/lib/$multiarch/cmake/Fdravel/FdravelConfigVersion.cmake" \
         "/usr/lib/$multiarch/pkgconfig/fdravel.pc" /usr/share/doc/libfdravel-dev/copyright; do
  printf '%s\n' "${dev_files[@]}" | grep -qxF "$f" || fail "libfdravel-dev lacks $f"
done
for f in "${dev_files[@]}"; do
  case "$f" in
    /usr/include/fdravel/*.h | "/usr/lib/$multiarch/"* | /usr/share/doc/libfdravel-dev/*) ;;
    *) fail "libfdravel-dev holds the unexpected file $f" ;;
  esac
done
for f in "${files[@]}"; do
  case "$f" in /usr/include/* | *.a) fail "fdravel holds the development file $f" ;; esac
done
lintian --fail-on error "$dev_deb" || fail "lintian reports errors in libfdravel-dev"
echo "Package contents, dependencies, manual pages and lintian: OK"

if [ "$(id -u)" -ne 0 ] || dpkg-query -W -f='${Status}' fdravel 2>/dev/null | grep -q "install ok installed"; then
  echo "Not installing it: that needs root and a machine without fdravel installed."
  exit 0
fi

# Installed, the programs and the module work from anywhere, with nothing of
# the source tree in reach (the package has no fallback to it).
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" "$dev_deb" >/dev/null
trap 'dpkg -r libfdravel-dev fdravel >/dev/null 2>&1 || true; rm -rf "$tree"' EXIT
mapfile -t installed < <(dpkg-query -L fdravel libfdravel-dev)
examples="$PWD/examples/cpp"
work="$tree/run"
mkdir "$work"
(
  cd "$work"
  export PATH=/usr/bin:/bin
  unset PYTHONPATH FDRAVEL_DATA_DIR
  [ "$(ljstate --version)" = "ljstate $version" ] || fail "ljstate --version: $(ljstate --version)"
  [ "$(QT_QPA_PLATFORM=no-such-platform fdravel --version)" = "fdravel $version" ] || fail "fdravel --version"
  [ "$(QT_QPA_PLATFORM=no-such-platform fdravel-plot --version)" = "fdravel-plot $version" ] || fail "fdravel-plot --version"
  ljstate critical --eos kn | grep -q '^kn  *1\.339647826460149 ' || fail "ljstate critical --eos kn"
  # The window's arithmetic of the Release build, digit for digit (README).
  ljstate point 1.2 0.7 | grep -qx 'p\* = pσ^3/ε    0.634255408806876  0.636444615339306' || fail "ljstate point 1.2 0.7"
  ljstate validate --eos kn >/dev/null || fail "ljstate validate does not find the installed data"
  fdravel-plot --export coexistence.png --plot coexistence --eos kn --data || fail "fdravel-plot --export"
  [ -s coexistence.png ] || fail "fdravel-plot wrote no picture"
  /usr/bin/python3 - "$version" <<'PY' || fail "the module in /usr/bin/python3"
import sys
import fdravel
assert fdravel.__file__.startswith("/usr/lib/python3/dist-packages/"), fdravel.__file__
assert fdravel.__version__ == sys.argv[1], fdravel.__version__
p = fdravel.props("thol", 1.0, 0.8)["p"]
assert 0 < p < 10, p
PY
  for page in ljstate fdravel fdravel-plot; do man -w "$page" >/dev/null || fail "man -w $page"; done
  # A program of one's own builds against the installed development package,
  # through find_package and through pkg-config, and agrees with ljstate.
  cmake -S "$examples" -B example >/dev/null && cmake --build example >/dev/null || fail "examples/cpp with find_package"
  g++ -o example-pc "$examples/main.cpp" $(pkg-config --cflags --libs fdravel) || fail "examples/cpp with pkg-config"
  want="$(ljstate saturation --eos thol --tsv 1.0 | awk -F'\t' 'NR == 2 { print $3 }')"
  for program in example/fdravel_example ./example-pc; do
    "$program" | head -n 1 | grep -qF "p_sat = $want," || fail "$program: $("$program" | head -n 1), ljstate: $want"
  done
  if [ -f /usr/share/mime/globs2 ]; then
    grep -q ":$mime_type:IsoT\*\.dat" /usr/share/mime/globs2 || fail "$mime_type is not in the MIME database"
  fi
)
dpkg -r libfdravel-dev fdravel >/dev/null
for f in "${installed[@]}"; do
  [ -d "$f" ] || [ ! -e "$f" ] || fail "$f remains after dpkg -r"
done
if [ -f /usr/share/mime/globs2 ] && grep -q "$mime_type" /usr/share/mime/globs2; then
  fail "$mime_type remains in the MIME database after dpkg -r"
fi
echo "Installed, run from $work and removed: OK"
