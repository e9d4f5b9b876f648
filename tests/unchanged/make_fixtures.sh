#!/usr/bin/env bash
# Makes the fixtures of test_unchanged with the build at hand: replays of every console scenario
# and of a few bot sessions with the last state each plays back to, the bot's output for three
# seeds, and saved data folders with what the game makes of them. Run once, by the build whose
# behaviour the fixtures keep; every later build must play them back to the same bytes.
#   tests/unchanged/make_fixtures.sh [BUILD]      (default: build)
#   tests/unchanged/make_fixtures.sh --outputs [BUILD]
#                   keeps the recorded inputs (the replays and the saved folders) and makes again
#                   only what the game makes of them: for a change that shows more (a new button
#                   in the dump) but plays the same. The bot's runs must come out unchanged.
set -euo pipefail
cd "$(dirname "$0")/../.."
outputs=0
if [ "${1:-}" = "--outputs" ]; then
  outputs=1
  shift
fi
game="$(realpath "${1:-build}")/lanewise"
out=tests/unchanged/fixtures
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

if [ "$outputs" = 1 ]; then
  for replay in "$out"/replays/*.replay; do
    "$game" --replay "$replay" >"${replay%.replay}.state" 2>/dev/null || true
  done
  # Each replay's end line names the digest of the state it plays to, and its check line the
  # digest of everything above: both sealed again over the new state (FNV-1a, as the game's).
  python3 - "$out"/replays/*.replay <<'PYTHON'
import sys
def fnv(data):
    h = 0xcbf29ce484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return '%016x' % h
for path in sys.argv[1:]:
    state = open(path[:-len('.replay')] + '.state', 'rb').read().rstrip(b'\n')
    lines = open(path, 'rb').read().split(b'\n')[:-1]
    end = lines[-2].split(b' ')
    assert end[0] == b'end' and lines[-1].startswith(b'check ')
    body = b'\n'.join(lines[:-2] + [b'end ' + end[1] + b' ' + fnv(state).encode()]) + b'\n'
    open(path, 'wb').write(body + b'check ' + fnv(body).encode() + b'\n')
PYTHON
  for db in "$out"/saves/*/lanewise.db; do
    name="$(basename "$(dirname "$db")")"
    cp -r "$out/saves/$name" "$scratch/load-$name"
    printf 'wait 1\ndump\n' | "$game" --headless --data-dir "$scratch/load-$name" --script - \
      >"$out/saves/$name.dump" 2>/dev/null
    cp -r "$out/saves/$name" "$scratch/bot-$name"
    "$game" --headless --bot --runs 2 --seed 3 --data-dir "$scratch/bot-$name" >"$out/saves/$name.bot" 2>/dev/null || true
  done
  for seed in 1 5 9; do
    "$game" --headless --bot --runs 10 --seed "$seed" --data-dir "$scratch/fresh-$seed" >"$scratch/seed$seed.out" 2>/dev/null
    cmp -s "$scratch/seed$seed.out" "$out/bot/seed$seed.out" || echo "the bot's runs for seed $seed changed" >&2
  done
  echo "outputs made again in $out"
  exit 0
fi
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
