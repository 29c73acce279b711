#!/usr/bin/env bash
# The web page's end-to-end tests: builds the page (tools/web.sh) and ljstate,
# installs Debian's Chromium and the pinned test packages (package-lock.json),
# then opens the page in headless Chromium from a local static server and
# compares what it shows with ljstate's output.
# Usage: tools/web-test.sh [BUILD_DIR with ljstate, default build]
# With FDRAVEL_WEB_SCREENSHOTS=DIR the tests also write a screenshot of each
# view into DIR (docs/ holds the ones shown in the README).
set -euo pipefail
cd "$(dirname "$0")/.."
native="${1:-build}"

if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends chromium
fi
command -v npm >/dev/null || {
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
}

bash tools/web.sh build-web

# ljstate, the reference: from a configured build tree, or a small build of its own.
if [ ! -f "$native/CMakeCache.txt" ]; then
  native=build-web-native
  cmake -S . -B "$native" -DFDRAVEL_GUI=OFF -DFDRAVEL_BENCH=OFF -DFDRAVEL_PYTHON=OFF -DFDRAVEL_TESTS=OFF >/dev/null
fi
cmake --build "$native" -j"$(nproc)" --target ljstate
native="$(cd "$native" && pwd)"

cd web/tests
# The browser is Debian's: puppeteer-core downloads none.
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
export FDRAVEL_WEB_DIR="$PWD/../../build-web"
export LJSTATE="$native/cli/ljstate"
node --test --test-concurrency=1
