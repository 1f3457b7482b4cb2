#!/usr/bin/env bash
# Builds the Debian package with cpack and checks that it holds the installed files under /usr
# and that its dependencies were computed from the program's libraries.
# Called as `bash install_package.sh <cpack> <build dir> <list of installed files>`.
set -uo pipefail
name=$(basename "$0" .sh)
fail() { echo "$name: FAILED: $*" >&2; exit 1; }
[ $# -eq 3 ] || fail "usage: $0 <cpack> <build dir> <list of installed files>"
cpack=$1 build=$2 expected=$3
for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed (package dpkg-dev)"
done

work=$(mktemp -d) || fail "mktemp -d failed"
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack did not build the package"; }
debs=("$work"/*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no .deb"
deb=${debs[0]}
echo "$name: built $(basename "$deb")"

listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb cannot list $deb"
while read -r file; do
    [ -n "$file" ] || continue
    grep -qE " \./usr/$file\$" <<<"$listing" || fail "the package lacks /usr/$file"
done <"$expected"
grep -qE '^-rwxr-xr-x .* \./usr/bin/tintvane$' <<<"$listing" \
    || fail "/usr/bin/tintvane is not an executable for everyone"

depends=$(dpkg-deb -f "$deb" Depends) || fail "the package has no Depends field"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tintvane ] || fail "the package is not named tintvane"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package names no maintainer"
echo "$name: passed"
