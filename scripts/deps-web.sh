#!/usr/bin/env bash
# Installs what the browser build and its tests need, from the Debian archive (Emscripten, the
# JavaScript parser its optimiser loads, Chromium for the browser tests, Python for the local
# server) and from the npm registry (playwright-core, pinned in package-lock.json, which drives
# the system's Chromium; it downloads no browser).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten node-acorn nodejs npm chromium python3 gzip)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # nodejs may come from elsewhere than Debian (a newer one); any node on PATH will do.
    if [ "$p" = nodejs ] || [ "$p" = npm ]; then command -v "${p/nodejs/node}" >/dev/null && continue; fi
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "The browser build needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

if [ "${1:-}" = "--browser-tests" ] && [ ! -d node_modules/playwright-core ]; then
  npm ci --no-audit --no-fund --ignore-scripts
fi
