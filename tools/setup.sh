#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds.
# Usage: tools/setup.sh BUILD_DIR [extra cmake arguments]
# Builds every target, or only those named in FDRAVEL_BUILD_TARGETS
# (separated by blanks), as tools/run.sh builds the window alone.
# Warnings are errors only when FDRAVEL_WERROR=ON is in the environment, as CI
# sets it (.ci/run); a user's or a packager's build only shows them.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
  xvfb xauth fonts-noto-cjk fonts-dejavu-core locales
  poppler-utils libxml2-utils
  pybind11-dev python3-dev python3-numpy python3-pytest python3-scipy
  libboost-dev
  dpkg-dev file
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests read and write numbers under a comma locale too.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 || echo "warning: could not generate de_DE.UTF-8" >&2
fi

build_dir="$1"; shift
# The Python module is built for Debian's interpreter, which has NumPy and
# pytest; another python3 may come first on PATH.
werror=()
[ -z "${FDRAVEL_WERROR:-}" ] || werror=(-DFDRAVEL_WERROR="$FDRAVEL_WERROR")
cmake -S . -B "$build_dir" "${werror[@]}" -DPython3_EXECUTABLE=/usr/bin/python3 "$@" >/dev/null
targets=()
for t in ${FDRAVEL_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
