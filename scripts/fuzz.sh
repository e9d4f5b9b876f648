#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on the
# whole game's code) and runs each for a bounded time.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 60; CI passes a short time)
# Crashes are written to build-proof-fuzz/findings/ and make the script fail; the corpus grows
# in build-proof-fuzz/corpus/, seeded from fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${LANEWISE_FUZZ_BUILD:-build-proof-fuzz}"
if ! command -v clang++-14 >/dev/null && ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang is not installed (apt-get install clang-14 libclang-rt-14-dev)" >&2
  exit 1
fi
cxx="$(command -v clang++-14 || command -v clang++)"
cc="$(command -v clang-14 || command -v clang)"
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DLANEWISE_FUZZ=ON -DLANEWISE_TESTS=OFF -DLANEWISE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_console fuzz_replay fuzz_run_record fuzz_api_bodies

mkdir -p "$build/findings"
status=0
for target in replay console run_record api_bodies; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$target for ${seconds}s"
  # The console keeps one session for the whole run; a leak report at its end is not a finding.
  if ! ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=4096 \
      -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "$corpus" 2>"$build/fuzz_$target.log"; then
    echo "fuzz_$target found a problem; see $build/fuzz_$target.log and $build/findings/" >&2
    tail -40 "$build/fuzz_$target.log" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/fuzz_$target.log" || true
  fi
done
rm -rf /tmp/lanewise-fuzz-*
exit "$status"
