#!/usr/bin/env bash
# Sets up, builds the window (and nothing else) and starts it. tools/test.sh
# builds everything.
set -euo pipefail
cd "$(dirname "$0")/.."
FDRAVEL_BUILD_TARGETS=fdravel bash tools/setup.sh build
exec build/app/fdravel
