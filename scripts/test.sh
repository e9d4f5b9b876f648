#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the Release build with warnings as errors, all tests, and the bot's 200-run soak;
#  2. the tests again under AddressSanitizer and UndefinedBehaviorSanitizer (a 200-run soak too);
#  3. the style checks (.clang-format, .clang-tidy);
#  4. the fuzzers for a bounded time (LANEWISE_FUZZ_SECONDS each, default 20).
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

stage "AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANEWISE_WERROR=ON -DLANEWISE_SANITIZE=ON \
  -DLANEWISE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LANEWISE_SOAK_RUNS=200 ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 900

stage "Style"
BUILD=build bash scripts/check-style.sh

stage "Fuzzing"
bash scripts/fuzz.sh "${LANEWISE_FUZZ_SECONDS:-20}"

stage "All passed"
