#!/usr/bin/env bash
# One input log gives one game everywhere: sessions recorded by the desktop program (every
# console scenario of tests/scenarios, and bot sessions) replayed by the browser build under
# Node must end in the recorded final state, to the bit, and print what the desktop replay
# prints. A replay whose start was tampered with must be called out as going another way.
#   tests/web/replay_check.sh DESKTOP_BINARY WEB_HEADLESS_JS
set -uo pipefail
desktop="$1"
web="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
checked=0

check() {  # NAME REPLAY_FILE
  local name="$1" file="$2"
  node "$web" --replay "$file" >"$work/$name.web" 2>"$work/$name.web.err"
  local code=$?
  "$desktop" --replay "$file" >"$work/$name.desk" 2>/dev/null
  if [ $code -ne 0 ]; then
    echo "FAIL $name: the browser build's replay exited $code"
    tail -3 "$work/$name.web.err"
    failed=1
  elif ! cmp -s "$work/$name.web" "$work/$name.desk"; then
    echo "FAIL $name: the browser build prints another final state than the desktop"
    failed=1
  fi
  checked=$((checked + 1))
}

for scenario in "$here"/../scenarios/*.scenario; do
  name="$(basename "$scenario" .scenario)"
  if ! "$desktop" --headless --data-dir "$work/data-$name" --script "$scenario" --record "$work/$name.replay" \
    >/dev/null 2>&1; then
    echo "FAIL $name: the desktop program could not record it"
    failed=1
    continue
  fi
  check "$name" "$work/$name.replay"
done

for seed in 3 8; do
  name="bot-$seed"
  "$desktop" --headless --bot --runs 3 --seed "$seed" --data-dir "$work/data-$name" --record "$work/$name.replay" \
    >/dev/null 2>&1 || { echo "FAIL $name: the bot session could not be recorded"; failed=1; continue; }
  check "$name" "$work/$name.replay"
done

# The same recording with another seed (signed again, so only the change can be noticed) plays
# another game: the browser build must say so (exit 3).
python3 - "$work/bot-3.replay" "$work/tampered.replay" <<'PY'
import sys
text = open(sys.argv[1], 'rb').read()
assert b'\nseed 3\n' in text
body = text.replace(b'\nseed 3\n', b'\nseed 12345\n', 1)
body = body[:body.rindex(b'check ')]
digest = 0xcbf29ce484222325  # FNV-1a, 64 bits, as the replay's check line is made
for byte in body:
    digest = ((digest ^ byte) * 0x100000001b3) & 0xffffffffffffffff
open(sys.argv[2], 'wb').write(body + b'check %016x\n' % digest)
PY
node "$web" --replay "$work/tampered.replay" >/dev/null 2>"$work/tampered.err"
code=$?
if [ $code -ne 3 ] || ! grep -q 'went another way' "$work/tampered.err"; then
  echo "FAIL tampered: exit $code, not 3 (another way than the recorded session)"
  failed=1
fi

# Run records: those the desktop's bot sessions kept, and those a bot session of the browser
# build keeps, each played again by both builds to the same line (and to what it claims).
node "$web" --headless --bot --runs 2 --bot-fast --seed 5 --data-dir "$work/data-web" >/dev/null 2>&1 ||
  { echo "FAIL web-bot: the browser build's bot session failed"; failed=1; }
records=0
for record in "$work"/data-*/runs/*.json; do
  [ -e "$record" ] || continue
  node "$web" --verify-run "$record" >"$work/record.web" 2>/dev/null
  web_code=$?
  "$desktop" --verify-run "$record" >"$work/record.desk" 2>/dev/null
  desk_code=$?
  if [ $web_code -ne 0 ] || [ $desk_code -ne 0 ]; then
    echo "FAIL $(basename "$record"): verified with exit $web_code (browser) and $desk_code (desktop), not 0"
    failed=1
  elif ! cmp -s "$work/record.web" "$work/record.desk"; then
    echo "FAIL $(basename "$record"): the two builds play the record to different outcomes"
    failed=1
  fi
  records=$((records + 1))
done
if [ $records -lt 8 ]; then
  echo "FAIL run records: only $records kept by the bot sessions, 8 expected"
  failed=1
fi

[ $failed -eq 0 ] && echo "browser replays: $checked recorded sessions end where the desktop's did;" \
  "$records run records play to the same outcome on both builds"
exit $failed
