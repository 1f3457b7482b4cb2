#!/usr/bin/env bash
# Builds the Debian package with cpack and checks that it holds the installed files under /usr,
# that its dependencies were computed from the program's libraries, that its version and its
# changelog's agree with the project's, and that lintian, with the profile of the system it runs
# on, finds no error and no warning in it, and, for a hardened build, no missing hardening.
# Called as
#   bash install_package.sh <cpack> <build dir> <list of installed files> <version> <hardening>
# where <hardening> is "hardened" or "unhardened".
set -uo pipefail
name=$(basename "$0" .sh)
fail() { echo "$name: FAILED: $*" >&2; exit 1; }
[ $# -eq 5 ] || fail "usage: $0 <cpack> <build dir> <installed files> <version> <hardening>"
cpack=$1 build=$2 expected=$3 version=$4 hardening=$5
for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog dpkg-vendor; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed (package dpkg-dev)"
done
command -v lintian >/dev/null || fail "'lintian' is not installed (see tools/install-deps)"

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
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] \
    || fail "the package has version $(dpkg-deb -f "$deb" Version) instead of $version"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack $deb"
docs=$work/root/usr/share/doc/tintvane
gzip -dc "$docs/changelog.gz" >"$work/changelog" || fail "changelog.gz is no gzip file"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version) \
    || fail "dpkg-parsechangelog cannot read the changelog"
[ "$changelog_version" = "$version" ] \
    || fail "the changelog's newest entry is $changelog_version, not $version"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$docs/copyright" || fail "the copyright file is not machine-readable"
gzip -dc "$work/root/usr/share/man/man1/tintvane.1.gz" >"$work/tintvane.1" \
    || fail "tintvane.1.gz is no gzip file"
grep -q "^\.TH TINTVANE 1 .*Tintvane $version" "$work/tintvane.1" \
    || fail "the manual page does not name version $version"

profile=$(dpkg-vendor --query Vendor | tr '[:upper:]' '[:lower:]')
echo "$name: lintian with the profile $profile"
# Informational tags are shown too, for the hardening ones; lintian warns when run as root.
status=0
lintian --profile "$profile" --display-info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 \
    || status=$?
cat "$work/lintian.log"
# 1 means tags at the level lintian fails on; 2 and above, that lintian itself failed.
[ "$status" -le 1 ] || fail "lintian failed with status $status"
grep -Eq '^(E|W): ' "$work/lintian.log" && fail "lintian reports errors or warnings"
if [ "$hardening" = hardened ]; then
    grep -Eq '^[A-Z]: tintvane: hardening-' "$work/lintian.log" && fail "lintian misses hardening"
fi
echo "$name: passed"
