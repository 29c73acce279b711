#!/usr/bin/env bash
# Renders the PNG icons of both programs from their SVGs into
# packaging/icons/hicolor/<N>x<N>/apps/. The PNGs are committed, so a build
# needs no SVG renderer: run this after changing packaging/fdravel.svg or
# plot/fdravel-plot.svg, and commit the result.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v rsvg-convert >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends librsvg2-bin
fi

sizes=(16 22 24 32 48 64 128 256)
for svg in packaging/fdravel.svg plot/fdravel-plot.svg; do
  name="$(basename "$svg" .svg)"
  for n in "${sizes[@]}"; do
    dir="packaging/icons/hicolor/${n}x${n}/apps"
    mkdir -p "$dir"
    rsvg-convert --width "$n" --height "$n" --output "$dir/$name.png" "$svg"
  done
done
