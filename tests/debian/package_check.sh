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
lintian --fail-on error,warning --display-info "${changes[@]}" >"$work/lintian" 2>"$work/lintian.err"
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
# (The server's page keeps a copy in its site: see debian/lanewise-server.lintian-overrides.)
check "no copy of the font (Debian's fonts-dejavu-core instead)" \
  bash -c "! find '$root' -name '*.ttf' -not -path '*/lanewise-server/site/*' | grep -q ."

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
# Every option a program takes is in its manual page (a page goes stale when one is added).
check_manual() {  # PROGRAM PAGE.gz
  local option undocumented=()
  for option in $("$1" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
    zcat "$2" | sed 's/\\-/-/g' | grep -qF -- "$option" || undocumented+=("$option")
  done
  if [ ${#undocumented[@]} -eq 0 ]; then pass; else fail "options missing from $(basename "$2" .gz): ${undocumented[*]}"; fi
}
check_manual "$game" "$root/usr/share/man/man6/lanewise.6.gz"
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
  server="$prefix/usr/sbin/lanewise-server"
  check "lanewise-server --help" "$server" --help
  check_manual "$server" "$root/usr/share/man/man8/lanewise-server.8.gz"
  check "lanewise-server --version" bash -c "[ \"\$('$server' --version)\" = 'lanewise-server ${version%%-*}' ]"
  conf="$prefix/etc/lanewise-server/lanewise-server.conf"
  check "the server reads its default settings" "$server" --config "$conf" --help
  # Every setting the file shows, taken in (the first line of each name): the names and values
  # it documents are ones the server takes, since it refuses a name it does not know.
  sed -nE 's/^#([a-z-]+ = .*)/\1/p' "$conf" | awk -F' = ' '!seen[$1]++' >"$work/settings.conf"
  check "the settings file documents only settings the server takes" bash -c \
    "[ \$(wc -l <'$work/settings.conf') -ge 10 ] && '$server' --config '$work/settings.conf' --help"
  unit="$root/lib/systemd/system/lanewise-server.service"
  check "the service's unit file" test -f "$unit"
  for setting in DynamicUser=yes StateDirectory=lanewise-server NoNewPrivileges=yes ProtectSystem=strict PrivateTmp=yes; do
    grep -qx "$setting" "$unit" && pass || fail "the unit has no $setting"
  done
  if command -v systemd-analyze >/dev/null; then
    # Unpacked, the unit is checked with its program where it was unpacked to.
    mkdir -p "$work/unit"
    sed "s|/usr/sbin/lanewise-server|$server|" "$unit" >"$work/unit/lanewise-server.service"
    check "systemd-analyze verify" systemd-analyze verify --man=no "$work/unit/lanewise-server.service"
    systemd-analyze security --offline=true "$work/unit/lanewise-server.service" 2>/dev/null | tail -1 |
      sed 's/^/  systemd-analyze security: /'
  fi
  # The service as its unit starts it, from the installed files, on a port of its own: the API
  # answers, and the packaged page is served with its types.
  port=""
  for try in 1 2 3 4 5; do
    candidate=$((20000 + (RANDOM * 32768 + RANDOM + $$ * try) % 20000))
    "$server" --listen "127.0.0.1:$candidate" --data-dir "$work/server" --site "$prefix/usr/share/lanewise-server/site" \
      --config "$prefix/etc/lanewise-server/lanewise-server.conf" >"$work/server.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 50); do
      if (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$port" ] && break
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  done
  get() {  # PATH [ACCEPT_ENCODING]: the answer's head and body
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    printf 'GET %s HTTP/1.1\r\nHost: localhost\r\nAccept-Encoding: %s\r\nConnection: close\r\n\r\n' "$1" "${2:-identity}" >&3
    cat <&3
    exec 3<&-
  }
  if [ -z "$port" ]; then
    fail "the installed server did not start"
    tail -5 "$work/server.log"
  else
    get /healthz | head -1 | grep -q ' 200' && pass || fail "the installed server's /healthz"
    get / | grep -qi '<html' && pass || fail "the packaged page at /"
    get /lanewise.wasm | grep -qi '^content-type: application/wasm' && pass || fail "the packaged lanewise.wasm and its type"
    # The page's files come packed beside themselves, as brotli and gzip.
    get /lanewise.wasm br | grep -qi '^content-encoding: br' && pass || fail "the packaged lanewise.wasm.br"
    get /lanewise.wasm gzip | grep -qi '^content-encoding: gzip' && pass || fail "the packaged lanewise.wasm.gz"
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null
  fi
fi

if [ "$install" = 1 ]; then
  check "dpkg --purge" dpkg --purge "${packages[@]}"
  for name in "${packages[@]}"; do
    if dpkg-query -W -f='${Status}\n' "$name" 2>/dev/null | grep -q installed; then fail "$name still installed"; fi
  done
  left=()
  while IFS= read -r f; do [ -e "$f" ] || [ -L "$f" ] && left+=("$f"); done <"$work/files"
  for f in /etc/lanewise-server /var/lib/lanewise-server /var/lib/private/lanewise-server \
    /etc/systemd/system/multi-user.target.wants/lanewise-server.service \
    /var/lib/systemd/deb-systemd-helper-enabled/lanewise-server.service \
    /var/lib/systemd/deb-systemd-helper-enabled/multi-user.target.wants/lanewise-server.service; do
    [ -e "$f" ] || [ -L "$f" ] && left+=("$f")
  done
  if [ ${#left[@]} -eq 0 ]; then pass; else fail "left after the purge: ${left[*]}"; fi
fi

echo "packages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
