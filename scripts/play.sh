#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Arguments go to the game,
# e.g. scripts/play.sh --fullscreen, or scripts/play.sh --headless for the automation console.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLANEWISE_TESTS=OFF -DLANEWISE_BENCH=OFF >/dev/null
cmake --build build --target lanewise -j"$(nproc)"
exec ./build/lanewise "$@"
