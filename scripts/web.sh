#!/usr/bin/env bash
# Builds the browser version into build-web/ and serves it on http://localhost:8080.
#   scripts/web.sh               build, then serve (Ctrl-C stops the server)
#   scripts/web.sh --build-only  build only (the test command uses this)
# The page is build-web/site/; node build-web/lanewise-headless.js runs the console under Node.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh web
# Debian's Emscripten loads its JavaScript optimiser's parser from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs="${LANEWISE_JOBS:-$(nproc)}"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DLANEWISE_WERROR=ON >/dev/null
cmake --build build-web -j"$jobs"
[ "${1:-}" = "--build-only" ] && exit 0

port="${LANEWISE_PORT:-8080}"
echo "Lanewise is served on http://localhost:$port/ (Ctrl-C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
