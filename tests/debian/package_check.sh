#!/usr/bin/env bash
# The Debian packages as a player or an administrator gets them: lintian passes them, the desktop
# entry and the software centre's description validate, the icons have their sizes, and the
# installed programs run (the game's version, a headless bot run that draws its text with Debian's
# font, the server's help). Then they are purged, and nothing of theirs may be left.
#   tests/debian/package_check.sh DEBS_DIR
# On a throwaway machine (CI=true, as root) or with LANEWISE_DEB_INSTALL=1 the packages are
# installed with dpkg -i and purged afterwards; elsewhere they are unpacked with dpkg -x into a
# temporary folder and run from there, so that a shared machine is left as it was.
set -uo pipefail
debs="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

pass() { passed=$((passed + 1)); }
fail() {
  echo "FAIL $*"
  failed=$((failed + 1))
}
check() {  # NAME COMMAND...: passes when the command succeeds
  local name="$1"
  shift
  if "$@" >"$work/out" 2>&1; then pass; else fail "$name"; sed 's/^/  /' "$work/out" | tail -20; fi
}

install=0
if [ "${LANEWISE_DEB_INSTALL:-}" = 1 ] || { [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; }; then install=1; fi

changes=("$debs"/*.changes)
packages=()
for deb in "$debs"/*.deb; do
  name="$(dpkg-deb -f "$deb" Package)"
  case "$name" in *-dbgsym) continue ;; esac
  packages+=("$name")
  dpkg-deb -x "$deb" "$work/unpacked"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' >>"$work/files"
done
has_server=0
for name in "${packages[@]}"; do [ "$name" = lanewise-server ] && has_server=1; done
root="$work/unpacked"

# lintian: no error and no warning (overrides, each with its reason, live in debian/).
echo "lintian:"
lintian --fail-on error,warning --info "${changes[@]}" >"$work/lintian" 2>"$work/lintian.err"
lintian_code=$?
grep -v '^running with root privileges' "$work/lintian.err" >>"$work/lintian"
if [ -s "$work/lintian" ]; then sed 's/^/  /' "$work/lintian"; else echo "  (no tags)"; fi
if [ "$lintian_code" -eq 0 ]; then pass; else fail "lintian: errors or warnings (exit $lintian_code)"; fi

check "desktop entry" desktop-file-validate "$root/usr/share/applications/lanewise.desktop"
check "AppStream metainfo" appstreamcli validate --no-net "$root/usr/share/metainfo/com.mindfork.lanewise.metainfo.xml"
png_size() {  # FILE: WIDTHxHEIGHT from the PNG's header
  local b
  read -ra b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
for side in 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${side}x${side}/apps/lanewise.png"
  if [ -f "$icon" ] && [ "$(png_size "$icon")" = "${side}x${side}" ]; then pass; else fail "icon ${side}x${side}"; fi
done
check "manual page lanewise(6)" test -f "$root/usr/share/man/man6/lanewise.6.gz"
check "no copy of the font (Debian's fonts-dejavu-core instead)" bash -c "! find '$root' -name '*.ttf' | grep -q ."

if [ "$install" = 1 ]; then
  echo "installing with dpkg -i: ${packages[*]}"
  debfiles=()
  for name in "${packages[@]}"; do debfiles+=("$debs/${name}_"*.deb); done
  check "dpkg -i" dpkg -i "${debfiles[@]}"
  prefix=""
else
  echo "unpacked with dpkg -x (CI=true as root, or LANEWISE_DEB_INSTALL=1, installs them)"
  prefix="$root"
fi

version="$(dpkg-deb -f "$debs"/lanewise_*.deb Version)"
game="$prefix/usr/games/lanewise"
check "lanewise --version" bash -c "[ \"\$('$game' --version)\" = 'lanewise ${version%%-*}' ]"
# Every option the game takes is in its manual page (the page goes stale when one is added).
undocumented=()
for option in $("$game" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  zcat "$root/usr/share/man/man6/lanewise.6.gz" | sed 's/\\-/-/g' | grep -qF -- "$option" || undocumented+=("$option")
done
if [ ${#undocumented[@]} -eq 0 ]; then pass; else fail "options missing from lanewise(6): ${undocumented[*]}"; fi
data="$work/data"
if "$game" --headless --bot --runs 2 --seed 5 --bot-max-score 30 --data-dir "$data" >"$work/bot" 2>"$work/bot.err" &&
  [ "$(grep -cE '^\{"run":[12],"score":[0-9]+,' "$work/bot")" = 2 ]; then
  pass
else
  fail "headless bot run"
  cat "$work/bot" "$work/bot.err" | tail -10
fi
# A picture with text in it: the installed game finds Debian's font where it was built to.
printf 'frames 60\nscreenshot %s\nquit\n' "$work/shot.png" | "$game" --headless --data-dir "$data" >/dev/null 2>"$work/shot.err"
if [ -s "$work/shot.png" ] && ! grep -q "Cannot open the font" "$work/shot.err" "$data/lanewise.log"; then
  pass
else
  fail "a headless picture drawn with the system's font"
  tail -5 "$work/shot.err"
fi
if [ "$has_server" = 1 ]; then
  check "lanewise-server --help" "$prefix/usr/sbin/lanewise-server" --help
fi

if [ "$install" = 1 ]; then
  check "dpkg --purge" dpkg --purge "${packages[@]}"
  for name in "${packages[@]}"; do
    if dpkg-query -W -f='${Status}\n' "$name" 2>/dev/null | grep -q installed; then fail "$name still installed"; fi
  done
  left=()
  while IFS= read -r f; do [ -e "$f" ] || [ -L "$f" ] && left+=("$f"); done <"$work/files"
  for f in /etc/lanewise-server /var/lib/lanewise-server /var/lib/private/lanewise-server \
    /etc/systemd/system/multi-user.target.wants/lanewise-server.service; do
    [ -e "$f" ] || [ -L "$f" ] && left+=("$f")
  done
  if [ ${#left[@]} -eq 0 ]; then pass; else fail "left after the purge: ${left[*]}"; fi
fi

echo "packages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
