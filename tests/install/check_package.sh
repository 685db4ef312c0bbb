#!/usr/bin/env bash
# Makes the Debian package from a release build and checks it: its name and
# dependencies, its AppStream metadata, and what it installs, run as a user
# with an empty home (check_installed_copy.sh). The package is installed into
# a root of its own, so the machine's /usr stays untouched; `apt-get
# --simulate` shows that its dependencies can be installed. With
# QUILLERY_LINTIAN=1 lintian checks it too (errors fail).
#
#   check_package.sh BUILD_DIR     (configured with the program on)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --build "$build" --target programs
rm -f "$build"/quillery_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/quillery_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no quillery_<version>_amd64.deb in $build"
deb=${debs[0]}
echo "package: $deb"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6webenginecore6 libicu libc6 unidic-mecab mecab-ipadic-utf8; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
apt-get install --simulate -qq "$deb" >/dev/null || fail "its dependencies cannot be installed"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for file in usr/bin/quillery usr/bin/quillery-cli usr/lib/quillery/quillery_web.so usr/lib/quillery/DLL/openbd_lookup.so \
  usr/lib/quillery/DLL/ndl_search.so usr/share/applications/org.quillery.Quillery.desktop \
  usr/share/icons/hicolor/scalable/apps/quillery.svg usr/share/metainfo/org.quillery.Quillery.metainfo.xml \
  usr/share/doc/quillery/manual/index.html usr/share/doc/quillery/copyright; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
# The program starts without the browser engine: only its module links it.
if objdump -p "$root/usr/bin/quillery" | grep -q 'NEEDED.*WebEngine'; then
  fail "/usr/bin/quillery links the browser engine itself"
fi
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quillery.Quillery.metainfo.xml" >/dev/null \
  || fail "AppStream metadata: $(appstreamcli validate --no-net "$root/usr/share/metainfo/org.quillery.Quillery.metainfo.xml")"

bash "$here/check_installed_copy.sh" "$root/usr"

if [ "${QUILLERY_LINTIAN:-0}" = 1 ]; then
  lintian --fail-on error "$deb"
fi
