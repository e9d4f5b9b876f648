#!/usr/bin/env bash
# Installs the Debian packages Lanewise needs when they are missing, for one purpose:
#   scripts/deps.sh                        build, play and test the desktop game
#   scripts/deps.sh web                    the browser build and its Node replays (scripts/web.sh)
#   scripts/deps.sh web --browser-tests    also the browser tests' other two engines (Firefox ESR,
#                                          WebKitGTK's MiniBrowser and its WebDriver, in Xvfb) and
#                                          playwright-core and puppeteer-core from the npm registry
#                                          (pinned in package-lock.json; they drive the system's
#                                          browsers and download none)
#   scripts/deps.sh debian                 the Debian packaging tools (scripts/debian.sh; the build
#                                          itself needs the desktop list too)
# As root it runs apt-get; otherwise it prints the exact install line and stops. --dry-run says
# what it would install and installs nothing (exit 1 when something is missing).
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=desktop browser_tests=0 dry_run=0
for arg in "$@"; do
  case "$arg" in
    web) purpose=web ;;
    debian) purpose=debian ;;
    --browser-tests) purpose=web browser_tests=1 ;;
    --dry-run) dry_run=1 ;;
    *) echo "usage: scripts/deps.sh [web [--browser-tests] | debian] [--dry-run]" >&2; exit 2 ;;
  esac
done

# One list per purpose. An entry PACKAGE:COMMAND is also met by COMMAND on PATH: Node and npm may
# come from elsewhere than Debian (a newer Node), and any node and npm will do.
case "$purpose" in
  desktop)
    who="Lanewise"
    packages=(
      build-essential cmake pkg-config git
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libsqlite3-dev nlohmann-json3-dev libcli11-dev libstb-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      fonts-dejavu-core
      libx11-dev
      xvfb xauth openbox x11-utils
      clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
      time strace
      libcpp-httplib-dev libssl-dev libpq-dev postgresql wrk brotli
    )
    ;;
  web)
    # Emscripten, the JavaScript parser its optimiser loads, Chromium for the browser tests,
    # Python for the local server.
    who="The browser build"
    packages=(emscripten node-acorn nodejs:node npm:npm chromium python3 gzip)
    # The browser tests run the page in the other two engines players use too.
    [ "$browser_tests" = 1 ] && packages+=(firefox-esr webkit2gtk-driver xvfb)
    ;;
  debian)
    # dpkg-buildpackage and dh, Emscripten for the server's page (and brotli to pack its files),
    # and the checks the packages pass: lintian, the AppStream and desktop-entry validators.
    who="The Debian packages"
    packages=(dpkg-dev debhelper emscripten node-acorn brotli lintian appstream desktop-file-utils)
    ;;
esac

missing=()
for entry in "${packages[@]}"; do
  package="${entry%%:*}"
  if [ "$package" != "$entry" ] && command -v "${entry#*:}" >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$dry_run" = 1 ]; then
    echo "$who needs these Debian packages: ${missing[*]} (dry run: nothing installed)" >&2
    exit 1
  elif [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "$who needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

if [ "$browser_tests" = 1 ] && { [ ! -d node_modules/playwright-core ] || [ ! -d node_modules/puppeteer-core ]; }; then
  if [ "$dry_run" = 1 ]; then
    echo "would run: npm ci --no-audit --no-fund --ignore-scripts" >&2
  else
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts
  fi
fi
