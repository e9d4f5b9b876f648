#!/usr/bin/env bash
# The checks of .clang-format and .clang-tidy over the project's C++ files, and of the folder
# order of src/ (scripts/include-graph.sh).
#   scripts/check-style.sh            formatting and folder order, then clang-tidy over src/
#                                     (needs a configured build with compile_commands.json:
#                                     BUILD, default build)
#   scripts/check-style.sh --format   formatting and folder order only (seconds)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD:-build}"
format="$(command -v clang-format-14 || command -v clang-format)"
tidy="$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)"

status=0
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -E '^(src|tests|bench|tools|fuzz)/')
unformatted=()
for file in "${files[@]}"; do
  "$format" --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "check-style: not formatted as .clang-format says (run clang-format -i on them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  status=1
else
  echo "check-style: formatting clean (${#files[@]} files)"
fi

# An include that runs upward between the folders fails here and in the test program test_layout.
bash scripts/include-graph.sh --check || status=1

if [ "${1:-}" != "--format" ]; then
  if [ -z "$tidy" ]; then
    echo "check-style: run-clang-tidy is not installed (apt-get install clang-tidy-14)" >&2
    exit 1
  fi
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-style: no $build/compile_commands.json; configure the build first" >&2
    exit 1
  fi
  # The build's GCC warning flags mean nothing to clang.
  if ! "$tidy" -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option 'src/.*\.cpp$' \
      >"$build/clang-tidy.log" 2>&1; then
    grep -E "(error|warning):" "$build/clang-tidy.log" | sort -u >&2 || tail -20 "$build/clang-tidy.log" >&2
    echo "check-style: clang-tidy found problems (all of it in $build/clang-tidy.log)" >&2
    status=1
  else
    echo "check-style: clang-tidy clean"
  fi
fi
exit "$status"
