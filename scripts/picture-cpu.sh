#!/usr/bin/env bash
# The window's CPU per picture under Xvfb, on the main menu and in a run, for one or more builds
# of the game in turns (interleaved rounds), each pinned to one CPU, then the medians. A picture's
# CPU is what a long script costs the game's process (user + system) beyond a short one of the
# same screen, over the pictures between them: two frames a picture at Xvfb's 60 Hz, so the
# start-up and the first screens cancel out. The menu: 240 frames against 1,440 (600 pictures);
# the run, unsteered, which lasts some 470 frames: PLAY at frame 90, then 60 frames against 420
# (180 pictures, all of the run).
# Usage: scripts/picture-cpu.sh [ROUNDS] BINARY...   (CPU: the CPU to pin the game to, default 3)
set -euo pipefail
rounds="${1:-5}"
shift || true
[ "$#" -gt 0 ] || set -- build/lanewise
cpu="${CPU:-3}"
work="$(mktemp -d)"
display=":$((32100 + RANDOM % 800))"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
# A data folder past the first launch and the how-to-play screen, copied fresh for every run.
printf 'frames 2\nset HowTo 1\nframes 2\nquit\n' | "$1" --headless --screen 540x960 --data-dir "$work/seed" >/dev/null
printf 'frames 240\nquit\n' >"$work/menu-short.txt"
printf 'frames 1440\nquit\n' >"$work/menu-long.txt"
# PLAY where the 540 x 960 menu has it.
printf 'frames 90\nclick 270 330\nframes 60\nquit\n' >"$work/run-short.txt"
printf 'frames 90\nclick 270 330\nframes 420\nquit\n' >"$work/run-long.txt"
pictures_menu=600 pictures_run=180
# CPU seconds (user + system) of one scripted window.
cpu_of() {
  rm -rf "$work/data" && cp -r "$work/seed" "$work/data"
  DISPLAY="$display" SDL_AUDIODRIVER=dummy LANEWISE_RENDERER=software /usr/bin/time -f '%U %S' -o "$work/time" \
    taskset -c "$cpu" "$1" --screen 540x960 --script "$2" --data-dir "$work/data" >/dev/null 2>&1
  awk '{print $1 + $2}' "$work/time"
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for ((round = 1; round <= rounds; round++)); do
  for ((b = 1; b <= $#; b++)); do
    bin="${!b}"
    for screen in menu run; do
      a="$(cpu_of "$bin" "$work/$screen-short.txt")"
      z="$(cpu_of "$bin" "$work/$screen-long.txt")"
      pictures="pictures_$screen"
      ms="$(awk -v a="$a" -v z="$z" -v n="${!pictures}" 'BEGIN {printf "%.3f", (z - a) * 1000 / n}')"
      echo "$ms" >>"$work/$b-$screen"
      echo "round $round, $bin, $screen: ${a} s / ${z} s of CPU, ${ms} ms a picture (load $(cut -d' ' -f1 /proc/loadavg))"
    done
  done
done
for ((b = 1; b <= $#; b++)); do
  echo "${!b}: median of $rounds, ms of CPU a picture: menu $(median <"$work/$b-menu"), run $(median <"$work/$b-run")"
done
