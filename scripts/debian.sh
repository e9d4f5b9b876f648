#!/usr/bin/env bash
# Builds the Debian packages from this tree with dpkg-buildpackage and puts them in build-debs/:
#   scripts/debian.sh             build them
#   scripts/debian.sh --install   build them, then install them (as root; otherwise it prints the
#                                 apt-get line that does)
#   scripts/debian.sh --no-debug-symbols
#                                 build them without debug information and without the -dbgsym
#                                 packages (the test command's way: a quarter less compiling)
# The build runs on a copy of the tracked files in a temporary folder, so nothing of another build
# folder is reused and nothing is written beside the tree. LANEWISE_JOBS sets the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

install=0 options="${DEB_BUILD_OPTIONS:-}"
for arg in "$@"; do
  case "$arg" in
    --install) install=1 ;;
    --no-debug-symbols)
      options="$options noddebs"
      export DEB_CFLAGS_STRIP=-g DEB_CXXFLAGS_STRIP=-g
      ;;
    *) echo "usage: scripts/debian.sh [--install] [--no-debug-symbols]" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh
bash scripts/deps.sh debian

work="$(mktemp -d "${TMPDIR:-/tmp}/lanewise-debian.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/lanewise"
# The tracked files and the new ones not ignored: what a commit of this tree would hold.
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
  [ -e "$f" ] && printf '%s\0' "$f"
done | tar --null -T - -cf - | tar -xf - -C "$work/lanewise"

jobs="${LANEWISE_JOBS:-$(nproc)}"
(cd "$work/lanewise" &&
  DEB_BUILD_OPTIONS="parallel=$jobs $options" dpkg-buildpackage -us -uc -b)

rm -rf build-debs
mkdir -p build-debs
mv "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo build-debs/
ls -l build-debs/*.deb

if [ "$install" = 1 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -y ./build-debs/*.deb
  else
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y $(ls build-debs/*.deb | sed 's|^|./|' | tr '\n' ' ')" >&2
  fi
fi
