#!/usr/bin/env bash
# Runs the pocket page's browser test: installs its Node packages from the
# lock file (puppeteer-core only; it drives Debian's chromium and downloads
# no browser) into WORK, then runs the test with Node's test runner.
# Usage: run.sh WORK   (QUILLERY_CLI names the built quillery-cli)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$1"
mkdir -p "$work"
cp "$here/package.json" "$here/package-lock.json" "$here/pocket_page.test.mjs" "$work/"
# npm ci starts from nothing each time; do it only when the lock changed.
if ! cmp -s "$here/package-lock.json" "$work/node_modules/.installed-lock.json"; then
  (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$work/node_modules/.installed-lock.json"
fi
cd "$work"
exec node --test pocket_page.test.mjs
