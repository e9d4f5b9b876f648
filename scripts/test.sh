#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the Release build with warnings as errors, all tests, and the bot's 200-run soak;
#  2. the tests again under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang so
#     that float-to-integer overflow is caught too (a 200-run soak too);
#  3. the style checks (.clang-format, .clang-tidy);
#  4. the fuzzers for a bounded time (LANEWISE_FUZZ_SECONDS each, default 20);
#  5. the browser build: desktop recordings replayed under Node end where the desktop's did, and
#     the page in Debian's Chromium, Firefox ESR and WebKitGTK (draws, steers, plays a run, keeps a
#     purchase, plays offline);
#  6. the Debian packages: built from a copy of the tree, passed by lintian, installed (as root on a
#     throwaway machine, CI=true; unpacked elsewhere), run, and purged without a trace.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"
start=$SECONDS
stage() { echo "== $1 ($((SECONDS - start)) s so far)"; }

stage "Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLANEWISE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
LANEWISE_SOAK=1 ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600

stage "AddressSanitizer + UndefinedBehaviorSanitizer build (clang) and tests"
# Built with clang, the compiler of the fuzz build below: clang can also catch a float converted to
# an integer it does not fit (-fsanitize=float-cast-overflow), which GCC cannot. One sanitizer pass
# over every test, as before, so the whole command takes no longer. Warnings are the Release
# build's business; clang's own extra ones do not stop this pass.
cxx="$(command -v clang++-14 || command -v clang++)"
cc="$(command -v clang-14 || command -v clang)"
cmake -S . -B build-asan-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DLANEWISE_SANITIZE=ON -DLANEWISE_BENCH=OFF >/dev/null
cmake --build build-asan-clang -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LANEWISE_SOAK_RUNS=200 ctest --test-dir build-asan-clang --output-on-failure -j"$jobs" --timeout 900

stage "Style"
BUILD=build bash scripts/check-style.sh

stage "Fuzzing"
bash scripts/fuzz.sh "${LANEWISE_FUZZ_SECONDS:-20}"

stage "Browser build, replays under Node, the page in Chromium, Firefox and WebKit"
bash scripts/deps.sh web --browser-tests
LANEWISE_JOBS="$jobs" bash scripts/web.sh --build-only
bash tests/web/replay_check.sh build/lanewise build-web/lanewise-headless.js
node tests/web/browser_test.mjs build-web

stage "Debian packages: build, lintian, install, run, purge"
LANEWISE_JOBS="$jobs" bash scripts/debian.sh --no-debug-symbols
bash tests/debian/package_check.sh build-debs

stage "All passed"
