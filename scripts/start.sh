#!/usr/bin/env bash
# Installs the packages, builds what the user runs (the program, the CLI and
# the plug-ins; no tests) in release mode and starts Quillery on the default
# data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --program
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Quillery is built (build/release/bin/quillery), but there is no display to show it on." >&2
  echo "Start it from a desktop session, or without one: xvfb-run -a build/release/bin/quillery" >&2
  exit 1
fi
exec build/release/bin/quillery "$@"
