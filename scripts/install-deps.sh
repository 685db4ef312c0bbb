#!/usr/bin/env bash
# Installs what Quillery needs to build, test and run on Debian 12. Idempotent.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6core5compat6-dev qt6-webengine-dev qt6-pdf-dev qt6-charts-dev
  libicu-dev libarchive-dev libcurl4-openssl-dev libmecab-dev unidic-mecab mecab-ipadic-utf8 qtkeychain-qt6-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libsqlite3-dev libgl-dev
  lhasa libarchive-tools xvfb xauth fonts-noto-cjk tinyproxy strace qt6-translations-l10n
  clang libclang-rt-14-dev
  libcsv-dev
  libzxing-dev qt6-multimedia-dev
  qt6-httpserver-dev qt6-websockets-dev
  libqrencode-dev
)
# What only the tests, the benchmarks, fuzzing and the package check need.
# `install-deps.sh --program` (scripts/start.sh) leaves these out.
test_only=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev libsqlite3-dev
  lhasa libarchive-tools xvfb xauth tinyproxy strace clang libclang-rt-14-dev
  appstream lintian
  chromium nodejs npm
)
# The browser test drives Debian's chromium from Node.js (puppeteer-core).
packages+=(chromium nodejs npm)
# The package check validates the AppStream metadata with appstreamcli and
# the package with lintian.
packages+=(appstream lintian)
if [ "${1:-}" = --program ]; then
  wanted=()
  for p in "${packages[@]}"; do
    [[ " ${test_only[*]} " == *" $p "* ]] || wanted+=("$p")
  done
  packages=("${wanted[@]}")
fi
missing=()
for p in "${packages[@]}"; do
  # A Node.js installed from elsewhere brings its own npm and stands in for
  # Debian's two packages (which would conflict with it).
  if [[ $p == nodejs || $p == npm ]] && command -v node >/dev/null && command -v npm >/dev/null; then
    continue
  fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The Japanese locale, so that Qt's own dialogs write dates the Japanese way
# (the program asks for it only where the C library has it). Without it the
# program still works: a failure here is only reported.
japanese_locale() {
  local SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q 'install ok installed'; then
    $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends locales
  fi
  $SUDO touch /etc/locale.gen &&
    $SUDO sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen &&
    { grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null; } &&
    $SUDO locale-gen >/dev/null
}
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  japanese_locale || echo "install-deps: the Japanese locale (ja_JP.UTF-8) could not be made; Qt's dialogs will write dates the English way" >&2
fi
