#!/usr/bin/env bash
# Builds the Debian package fdravel_<version>_<arch>.deb into OUTDIR (default
# build-package/): a Release build in build-package/ with Debian's hardening
# flags, installed under /usr with the Python module in /usr/lib/python3/dist-packages,
# packed by cpack. Installs what the build needs first, like tools/setup.sh.
# Usage: tools/package.sh [OUTDIR]
set -euo pipefail
out_dir="$(realpath -m "${1:-$(dirname "$0")/../build-package}")"
cd "$(dirname "$0")/.."
build_dir=build-package

# Debian's compiler and linker flags (hardening) come from dpkg-dev, which
# tools/setup.sh installs too; CMake reads no CPPFLAGS, so they go first in CXXFLAGS.
if ! command -v dpkg-buildflags >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends dpkg-dev
fi
# All hardening; no -g, as the binaries are stripped and no debug package is made.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

# A package is built afresh, so that no setting of an earlier build remains.
rm -rf "$build_dir"
bash tools/setup.sh "$build_dir" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DFDRAVEL_PYTHON_INSTALL_DIR=lib/python3/dist-packages \
  -DFDRAVEL_SOURCE_DATA_FALLBACK=OFF \
  -DFDRAVEL_TESTS=OFF -DFDRAVEL_BENCH=OFF

(cd "$build_dir" && cpack -G DEB >/dev/null)
mkdir -p "$out_dir"
for deb in "$build_dir"/fdravel_*.deb "$build_dir"/libfdravel-dev_*.deb; do
  [ "$(realpath "$(dirname "$deb")")" = "$out_dir" ] || cp "$deb" "$out_dir/"
  echo "$out_dir/$(basename "$deb")"
done
