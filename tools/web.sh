#!/usr/bin/env bash
# Builds the web page: the library compiled to WebAssembly with Debian's
# Emscripten, and the static site around it, in OUTDIR (default build-web/).
# Serve the folder with any static web server, e.g.
#   cd build-web && python3 -m http.server 8000   (then http://127.0.0.1:8000/)
# Usage: tools/web.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build-web}"

packages=(emscripten cmake make)
command -v node >/dev/null || packages+=(nodejs)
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

# Emscripten's JavaScript tools need Debian's Node modules (acorn), also
# under a Node that does not look in /usr/share/nodejs by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
werror=()
[ -z "${FDRAVEL_WERROR:-}" ] || werror=(-DFDRAVEL_WERROR="$FDRAVEL_WERROR")
emcmake cmake -S web/wasm -B build-wasm -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "${werror[@]}" >/dev/null
cmake --build build-wasm -j"$(nproc)"

mkdir -p "$out/js"
cp web/index.html web/style.css "$out/"
cp web/js/*.js "$out/js/"
cp build-wasm/fdravel.js build-wasm/fdravel.wasm build-wasm/fdravel.data "$out/"
echo "The page is in $out/: serve it with  (cd $out && python3 -m http.server 8000)"
