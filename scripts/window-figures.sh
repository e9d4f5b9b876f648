#!/usr/bin/env bash
# Whole-process figures of the desktop window under Xvfb, for each renderer: the first picture
# after start (as the game logs it, from entering the window's code, and as seen from outside,
# from the launch, so with the loading of the program and its libraries), the peak resident memory, and the most frames run for one picture after the first
# (with how many of them were beyond what the refresh asks, that is caught up), then the medians.
# Usage: scripts/window-figures.sh [BINARY] [RUNS] [FRAMES]
set -euo pipefail
bin="${1:-build/lanewise}"
runs="${2:-5}"
frames="${3:-600}"
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
printf 'frames %s\nquit\n' "$frames" >"$work/script.txt"
# Each line of the game's output with the milliseconds since `start` at which it arrived.
stamp() { while IFS= read -r line; do echo "$((($(date +%s%N) - $1) / 1000000)) $line"; done; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for renderer in software gpu; do
  : >"$work/first" && : >"$work/launch" && : >"$work/rss" && : >"$work/caught"
  for ((i = 1; i <= runs; i++)); do
    rm -rf "$work/data"
    start="$(date +%s%N)"
    out="$(DISPLAY="$display" SDL_AUDIODRIVER=dummy LANEWISE_RENDERER="$renderer" /usr/bin/time -v \
      "$bin" --screen 540x960 --script "$work/script.txt" --data-dir "$work/data" 2>&1 | stamp "$start")"
    first="$(sed -n 's/.*First picture \([0-9]*\) ms.*/\1/p' <<<"$out")"
    launch="$(sed -n 's/^\([0-9]*\) .*First picture.*/\1/p' <<<"$out")"
    rss="$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' <<<"$out")"
    most="$(sed -n 's/.*at most \([0-9]*\) frames for one picture.*/\1/p' <<<"$out")"
    caught="$(sed -n 's/.*, \([0-9-]*\) of them caught up.*/\1/p' <<<"$out")"
    echo "$renderer run $i: first picture ${first} ms (${launch} ms from the launch), peak RSS $((rss / 1024)) MiB," \
      "at most ${most} frames for one picture, ${caught} caught up"
    echo "$first" >>"$work/first" && echo "$launch" >>"$work/launch" && echo "$((rss / 1024))" >>"$work/rss" && echo "$caught" >>"$work/caught"
  done
  echo "$renderer median of $runs: first picture $(median <"$work/first") ms" \
    "($(median <"$work/launch") ms from the launch)," \
    "peak RSS $(median <"$work/rss") MiB, caught up at one picture $(median <"$work/caught")" \
    "(worst $(sort -n "$work/caught" | tail -1))"
done
