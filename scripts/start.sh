#!/usr/bin/env bash
# Installs the packages, builds the release build and starts Quillery on the
# default data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/bin/quillery-cli info "$@"
