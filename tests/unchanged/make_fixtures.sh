#!/usr/bin/env bash
# Makes the fixtures of test_unchanged with the build at hand: replays of every console scenario
# and of a few bot sessions with the last state each plays back to, the bot's output for three
# seeds, and saved data folders with what the game makes of them. Run once, by the build whose
# behaviour the fixtures keep; every later build must play them back to the same bytes.
#   tests/unchanged/make_fixtures.sh [BUILD]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="$(realpath "${1:-build}")/lanewise"
out=tests/unchanged/fixtures
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
rm -rf "$out"
mkdir -p "$out/replays" "$out/bot" "$out/saves"

# The console lines of a scenario: the checks and relaunches are the test runner's, not the game's.
console_lines() { grep -v -E '^[[:space:]]*(expect|relaunch)' "$1"; }

for scenario in tests/scenarios/*.scenario; do
  name="$(basename "$scenario" .scenario)"
  console_lines "$scenario" >"$scratch/$name.txt"
  "$game" --headless --data-dir "$scratch/data-$name" --record "$out/replays/$name.replay" \
    --script "$scratch/$name.txt" >/dev/null 2>&1 || true
  "$game" --replay "$out/replays/$name.replay" >"$out/replays/$name.state" 2>/dev/null
done

for seed in 1 5 9; do
  "$game" --headless --bot --runs 10 --seed "$seed" --data-dir "$scratch/fresh-$seed" >"$out/bot/seed$seed.out" 2>/dev/null
  "$game" --headless --bot --runs 2 --seed "$seed" --data-dir "$scratch/bot-$seed" \
    --record "$out/replays/bot_seed$seed.replay" >/dev/null 2>&1
  "$game" --replay "$out/replays/bot_seed$seed.replay" >"$out/replays/bot_seed$seed.state" 2>/dev/null
done

# Saves: the store of a session that bought, chose and set things, then what a new session shows
# of it and how the bot plays on it.
for name in garage_purchase garage_tracks garage_apply_pack screens_sound run_restart services_signin; do
  mkdir -p "$out/saves/$name"
  cp "$scratch/data-$name/lanewise.db" "$out/saves/$name/lanewise.db"
  cp -r "$out/saves/$name" "$scratch/load-$name"
  printf 'wait 1\ndump\n' | "$game" --headless --data-dir "$scratch/load-$name" --script - \
    >"$out/saves/$name.dump" 2>/dev/null
  cp -r "$out/saves/$name" "$scratch/bot-$name"
  # What it prints is kept whole, an error line too (the bot gives up on some of these saves).
  "$game" --headless --bot --runs 2 --seed 3 --data-dir "$scratch/bot-$name" >"$out/saves/$name.bot" 2>/dev/null || true
done
echo "fixtures made in $out"
