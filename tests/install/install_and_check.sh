#!/usr/bin/env bash
# `cmake --install` of the command-line tool and the shipped plug-ins into a
# temporary prefix, then check_installed_copy.sh on what was installed.
#
#   install_and_check.sh BUILD_DIR
set -euo pipefail
here=$(dirname "$0")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
for component in cli plugins; do
  cmake --install "$1" --prefix "$prefix" --component "$component" >/dev/null
done
bash "$here/check_installed_copy.sh" "$prefix"
