#!/usr/bin/env bash
# Installs the build with `cmake --install --prefix` into a fresh folder, as an administrator
# installs into /opt or a home directory, and checks that a program run from that folder counts
# as installed: it chooses ~/.config/tintvane/schema.ini, not a schema.ini beside itself, also
# when it may write its folder (as root may). The scheme helper stands in for the program, which
# decides in the same code. Called as
#   bash install_prefix.sh <cmake> <build dir> <helper_schemewriter>
set -uo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

[ $# -eq 3 ] || fail "usage: $0 <cmake> <build dir> <helper_schemewriter>"
cmake=$1 build=$2 helper=$3
work=$(mktemp -d) || fail "mktemp -d failed"
trap 'rm -rf "$work"' EXIT
step "installing into $work/prefix"
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
[ -x "$work/prefix/bin/tintvane" ] || fail "no program in $work/prefix/bin"
cp "$helper" "$work/prefix/bin/" || fail "cannot copy the helper"
[ -w "$work/prefix/bin" ] || fail "the test may not write $work/prefix/bin"

mkdir "$work/home"
chosen=$(env -u XDG_CONFIG_HOME HOME="$work/home" "$work/prefix/bin/$(basename "$helper")" where) \
    || fail "the helper failed"
[ "$chosen" = "$work/home/.config/tintvane/schema.ini" ] \
    || fail "the installed copy uses '$chosen', not ~/.config/tintvane/schema.ini"

step "the same program outside an installed tree keeps its schemes beside itself"
mkdir "$work/portable"
cp "$helper" "$work/portable/" || fail "cannot copy the helper"
chosen=$(env -u XDG_CONFIG_HOME HOME="$work/home" "$work/portable/$(basename "$helper")" where) \
    || fail "the helper failed"
[ "$chosen" = "$work/portable/schema.ini" ] || fail "the portable copy uses '$chosen'"
step "passed"
