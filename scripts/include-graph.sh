#!/usr/bin/env bash
# The include graph between the folders of src/, read from the sources.
#   scripts/include-graph.sh [SRC]           prints the folder order and every folder's includes
#   scripts/include-graph.sh --check [SRC]   fails (exit 1) on an include that runs upward
# SRC defaults to the project's src/. The order below is the one place it is written; a new
# folder must be given a place in it before its files may include or be included.
set -euo pipefail

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
src="${1:-$(dirname "$0")/../src}"
cd "$src"

# Bottom to top: a folder may include the folders before it, never one after it nor itself
# through a sibling. The game's flow (the three states and the registry's filling) sits above
# the subsystems it drives.
# The browser's backends (backends/web) sit above app: they answer app/host.h for the page and
# draw the window's SDL-free draw list (backends/sdl/draw_list.h); only app_web includes them.
order=(platform record frame cars scoring garage road services screens flow scene verify server server_main app backends/web app_main app_web)
# Beside the chain: these include only platform/, and only the folders from the one named on
# may include them (no game component sees SDL, SQLite or a backend).
declare -A beside=([art]=scene [backends/local]=app [backends/sdl]=app [backends/sqlite]=app)

declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
for folder in "${!beside[@]}"; do rank[$folder]=${rank[platform]}; done

# "backends/sdl/x.cpp" and "backends/sdl/x.h" belong to backends/sdl; anything else to its
# first path part.
folder_of() {
  case "$1" in
    backends/*/*) echo "${1%/*}" ;;
    */*) echo "${1%%/*}" ;;
    *) echo "." ;;
  esac
}

# One line per project include: "from-folder to-folder file:line".
edges="$(
  find . -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | LC_ALL=C sort | while read -r file; do
    from="$(folder_of "$file")"
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" | while IFS= read -r hit; do
      line="${hit%%:*}"
      target="${hit#*\"}"
      target="${target%%\"*}"
      [ -e "$target" ] || continue  # a system or third-party header
      echo "$from $(folder_of "$target") $file:$line"
    done
  done
)"

allowed() {  # from to
  local from="$1" to="$2"
  [ "$from" = "$to" ] && return 0
  if [ -n "${beside[$from]+x}" ]; then
    [ "$to" = platform ]
  elif [ -n "${beside[$to]+x}" ]; then
    [ "${rank[$from]}" -ge "${rank[${beside[$to]}]}" ]
  else
    [ "${rank[$to]}" -lt "${rank[$from]}" ]
  fi
}

if [ "$check" = 1 ]; then
  bad=0
  while read -r from to where; do
    [ -n "$from" ] || continue
    if [ -z "${rank[$from]+x}" ]; then
      echo "include-graph: $where: folder $from has no place in the order (scripts/include-graph.sh)" >&2
      bad=1
    elif [ -z "${rank[$to]+x}" ]; then
      echo "include-graph: $where: includes folder $to, which has no place in the order" >&2
      bad=1
    elif ! allowed "$from" "$to"; then
      echo "include-graph: $where: $from may not include $to (the order runs upward)" >&2
      bad=1
    fi
  done <<<"$edges"
  [ "$bad" = 0 ] || exit 1
  echo "include-graph: every include runs downward"
  exit 0
fi

echo "order, bottom to top (each folder includes only folders before it):"
chain="${order[*]}"
echo "  ${chain// / < }"
for folder in $(printf '%s\n' "${!beside[@]}" | LC_ALL=C sort); do
  echo "  $folder: includes only platform, included from ${beside[$folder]} up"
done
echo "includes (folder -> the folders its files include, with the number of files):"
awk '$1 != $2 { sub(/:[0-9]+$/, "", $3); print $1, $2, $3 }' <<<"$edges" | LC_ALL=C sort -u |
  awk '{ n[$1 " " $2]++ } END { for (e in n) print e, n[e] }' | LC_ALL=C sort |
  awk '$1 != from { if (from != "") print line; from = $1; line = sprintf("  %-15s ->", $1) }
       { line = line " " $2 " (" $3 ")" } END { if (from != "") print line }'
# tsort reports a loop if there is one, whatever the order above says.
if awk '$1 != $2 { print $2, $1 }' <<<"$edges" | tsort >/dev/null 2>&1; then
  echo "no cycle"
else
  echo "the graph has a cycle:" >&2
  awk '$1 != $2 { print $2, $1 }' <<<"$edges" | tsort 2>&1 >/dev/null | head -20 >&2
  exit 1
fi
