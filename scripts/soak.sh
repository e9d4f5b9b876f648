#!/usr/bin/env bash
# The bot's long sessions under the sanitizers:
#  1. AddressSanitizer + UndefinedBehaviorSanitizer (with leak checks): RUNS runs in one session;
#  2. ThreadSanitizer: the tests of the code that takes callbacks from other threads (the offline
#     services' writer and messaging, the main-thread queue, the log) and a shorter bot session.
# Afterwards the soak test checks: no error line, no sanitizer report, "TotalGames" = runs played,
# "Coins" = what the runs banked minus what the purchases cost.
#   scripts/soak.sh [RUNS] [SEED]      (default 5000 runs, seed 12)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5000}"
seed="${2:-12}"
jobs="$(nproc)"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer: $runs bot runs"
cmake -S . -B build-proof-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANEWISE_SANITIZE=ON -DLANEWISE_BENCH=OFF >/dev/null
cmake --build build-proof-asan -j"$jobs" --target lanewise test_proof
LANEWISE_SOAK_RUNS="$runs" LANEWISE_SOAK_SEED="$seed" \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-proof-asan/tests/test_proof --gtest_filter='Soak.*' --gtest_brief=1

echo "== ThreadSanitizer: threaded services and $((runs / 10 + 1)) bot runs"
tsan="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B build-proof-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$tsan" -DCMAKE_C_FLAGS="$tsan" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DLANEWISE_BENCH=OFF >/dev/null
cmake --build build-proof-tsan -j"$jobs" --target lanewise test_proof test_services test_engine
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
build-proof-tsan/tests/test_services --gtest_brief=1
build-proof-tsan/tests/test_engine --gtest_brief=1
LANEWISE_SOAK_RUNS="$((runs / 10 + 1))" LANEWISE_SOAK_SEED="$seed" \
  build-proof-tsan/tests/test_proof --gtest_filter='Soak.*' --gtest_brief=1
echo "soak: clean"
