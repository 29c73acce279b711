#!/usr/bin/env bash
# Renders the main window under a virtual X server into docs/window.png
# (after "Calculate!" with the start texts) and docs/error.png (the error box
# of a density that is not a number).
# Usage: tools/screenshots.sh [BUILD_DIR]   (default: build)
#
# Needs xvfb-run; with openbox installed the window gets a frame and title
# bar, without a window manager it has none and its client area takes the
# window's full outer size.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"

cmake -S . -B "$build_dir" -DFDRAVEL_GUI=ON >/dev/null
cmake --build "$build_dir" --target fdravel_screenshots -j2
mkdir -p docs

unset QT_QPA_PLATFORM
export LANG=C.UTF-8
xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" bash -c '
  wm=""
  if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 & wm=$!
    sleep 1
  fi
  status=0
  "$1" "$2" || status=$?
  if [ -n "$wm" ]; then kill "$wm"; fi
  exit "$status"
' screenshots "$build_dir/tests/gui/fdravel_screenshots" docs
