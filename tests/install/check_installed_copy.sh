#!/usr/bin/env bash
# Runs the quillery-cli of an installed copy (PREFIX/bin, plug-ins in
# PREFIX/lib/quillery/DLL) as a user with an empty home, the way a user who
# installed it would, and checks that the shipped plug-ins are found and that
# every file the program keeps lands in that user's data home, never beside
# the executable, even where the executable's folder is writable.
#
#   check_installed_copy.sh PREFIX
set -euo pipefail
prefix=$(realpath "$1")
cli=$prefix/bin/quillery-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A clean environment: only the home (and whatever the caller adds), so that
# no QUILLERY_HOME or XDG variable of the caller's session leaks in. The
# sanitizers' settings pass through for a sanitized build.
as_user() {
  local home=$1; shift
  env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$home" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} "$@"
}

expect_plugins() {
  local listing=$1 where=$2
  grep -q $'\topenbd_lookup.so$' <<<"$listing" || fail "openbd_lookup.so not listed ($where): $listing"
  grep -q $'\tndl_search.so$' <<<"$listing" || fail "ndl_search.so not listed ($where): $listing"
}

bin_before=$(ls -A "$prefix/bin")

# 1. An empty home: the program folder is ~/.local/share/quillery.
home=$work/home
mkdir -p "$home"
listing=$(as_user "$home" "$cli" plugins) || fail "plugins failed"
expect_plugins "$listing" "empty home"
info=$(as_user "$home" "$cli" info) || fail "info failed"
grep -qx 'volumes: 0' <<<"$info" || fail "info: $info"
grep -qx "file: $home/.local/share/quillery/data/BaseData.dat" <<<"$info" || fail "data not in the data home: $info"
[ -f "$home/.local/share/quillery/DLL/openbd_lookup.so" ] || fail "plug-ins not copied into the data home"
[ -f "$home/.local/share/quillery/DLL/ndl_search.ini" ] || fail "plug-in settings not copied into the data home"

# 2. XDG_DATA_HOME moves the data home.
listing=$(as_user "$home" XDG_DATA_HOME="$work/xdg" "$cli" plugins) || fail "plugins with XDG_DATA_HOME failed"
expect_plugins "$listing" "XDG_DATA_HOME"
info=$(as_user "$home" XDG_DATA_HOME="$work/xdg" "$cli" info) || fail "info with XDG_DATA_HOME failed"
grep -qx "file: $work/xdg/quillery/data/BaseData.dat" <<<"$info" || fail "data not under XDG_DATA_HOME: $info"

# 3. A new QUILLERY_HOME folder gets the shipped plug-ins too.
listing=$(as_user "$home" QUILLERY_HOME="$work/own" "$cli" plugins) || fail "plugins with QUILLERY_HOME failed"
expect_plugins "$listing" "new QUILLERY_HOME"
[ -f "$work/own/DLL/openbd_lookup.so" ] || fail "plug-ins not copied into a new QUILLERY_HOME"

# Nothing was written beside the executables.
[ "$(ls -A "$prefix/bin")" = "$bin_before" ] || fail "files written into $prefix/bin: $(ls -A "$prefix/bin")"
echo "installed copy in $prefix: plug-ins listed, data in the user's data home"
