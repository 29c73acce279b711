#!/usr/bin/env bash
# Renders the plot window under a virtual X server into docs/plot-isotherms.png
# (four labelled isotherms of two equations, loops styled), docs/plot-property.png
# (c_p against density at T* = 1.0), docs/plot-coexistence.png (coexistence
# curves with the simulation data) and docs/plot-paper.png (the paper style),
# and the window as it opens on two laptop screens: docs/plot-window-1366x768.png
# and docs/plot-window-1280x720.png.
# Usage: tools/plot-screenshots.sh [BUILD_DIR]   (default: build)
#
# Needs xvfb-run; with openbox installed the window gets a frame and title bar.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"

cmake -S . -B "$build_dir" -DFDRAVEL_GUI=ON >/dev/null
cmake --build "$build_dir" --target fdravel_plot_screenshots -j2
mkdir -p docs

bash tools/under-xvfb.sh 1280x900 "$build_dir/plot/tests/fdravel_plot_screenshots" docs
for screen in 1366x768 1280x720; do
  bash tools/under-xvfb.sh "$screen" "$build_dir/plot/tests/fdravel_plot_screenshots" docs --screen "$screen"
done
