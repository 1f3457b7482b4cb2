#!/usr/bin/env bash
# Configures a build directory of its own from the source tree, builds only the program
# (--target tintvane, as ./run does), installs that with DESTDIR and checks that every file is
# there, the compressed manual page and changelog among them. Called as
#   bash install_program_only.sh <cmake> <source dir> <generator> <C++ compiler> \
#       <list of installed files> <version>
set -uo pipefail
name=$(basename "$0" .sh)
fail() { echo "$name: FAILED: $*" >&2; exit 1; }
[ $# -eq 6 ] || fail "usage: $0 <cmake> <source> <generator> <compiler> <installed files> <version>"
cmake=$1 source=$2 generator=$3 compiler=$4 expected=$5 version=$6

work=$(mktemp -d) || fail "mktemp -d failed"
trap 'rm -rf "$work"' EXIT
# Unoptimised and without debug information, which compiles fastest; no tests, no benchmarks.
"$cmake" -S "$source" -B "$work/build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DBUILD_TESTING=OFF \
    -DTINTVANE_BENCH=OFF >"$work/configure.log" 2>&1 \
    || { cat "$work/configure.log" >&2; fail "configuring failed"; }
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
echo "$name: building only the program"
"$cmake" --build "$work/build" --target tintvane -j "$jobs" >"$work/build.log" 2>&1 \
    || { tail -n 30 "$work/build.log" >&2; fail "building --target tintvane failed"; }

DESTDIR=$work/root "$cmake" --install "$work/build" --prefix /usr >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "cmake --install after --target tintvane failed"; }
prefix=$work/root/usr
while read -r file; do
    [ -n "$file" ] || continue
    [ -s "$prefix/$file" ] || fail "not installed: /usr/$file"
done <"$expected"
gzip -dc "$prefix/share/man/man1/tintvane.1.gz" >"$work/tintvane.1" \
    || fail "tintvane.1.gz is no gzip file"
grep -q "^\.TH TINTVANE 1 .*Tintvane $version" "$work/tintvane.1" \
    || fail "the manual page does not name version $version"
gzip -t "$prefix/share/doc/tintvane/changelog.gz" || fail "changelog.gz is no gzip file"
echo "$name: passed"
