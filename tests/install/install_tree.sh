#!/usr/bin/env bash
# Installs the build with DESTDIR into a fresh directory, checks that every file is there,
# validates the desktop entry and the AppStream file, then starts the installed program in a
# virtual X server, compares its window class with the entry's StartupWMClass and quits it
# through the menu. Called as
#   bash install_tree.sh <cmake> <build dir> <list of installed files> <version>
set -uo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

app_id=io.github.tintvane.Tintvane

if [ -z "${E2E_WORKDIR:-}" ]; then
    [ $# -eq 4 ] || fail "usage: $0 <cmake> <build dir> <list of installed files> <version>"
    cmake=$1 build=$2 expected=$3 version=$4
    for tool in xvfb-run xdotool xauth xprop desktop-file-validate appstreamcli file; do
        command -v "$tool" >/dev/null || fail "'$tool' is not installed (see tools/install-deps)"
    done
    workdir=$(mktemp -d) || fail "mktemp -d failed"
    trap 'rm -rf "$workdir"' EXIT
    step "installing into $workdir/root"
    DESTDIR=$workdir/root "$cmake" --install "$build" --prefix /usr >"$workdir/install.log" 2>&1 \
        || { cat "$workdir/install.log" >&2; fail "cmake --install failed"; }
    prefix=$workdir/root/usr
    while read -r file; do
        [ -n "$file" ] || continue
        [ -s "$prefix/$file" ] || fail "not installed: /usr/$file"
    done <"$expected"
    [ -x "$prefix/bin/tintvane" ] || fail "/usr/bin/tintvane is not executable"
    unexpected=$(cd "$workdir/root" && find . -type f | sed 's|^\./usr/||' | grep -vxFf "$expected")
    [ -z "$unexpected" ] || fail "installed but not expected: $unexpected"

    step "validating the desktop entry and the AppStream file"
    desktop=$prefix/share/applications/$app_id.desktop
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
    metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $app_id.metainfo.xml"
    newest=$(grep -o -m 1 '<release version="[^"]*"' "$metainfo" | cut -d '"' -f 2)
    [ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', not $version"
    grep -qx "Icon=$app_id" "$desktop" || fail "the entry's icon is not $app_id"
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
    answer=$(env -u DISPLAY "$prefix/bin/tintvane" --version) || fail "tintvane --version failed"
    [ "$answer" = "tintvane $version" ] || fail "tintvane --version says '$answer'"

    step "checking the icons"
    icons=$prefix/share/icons/hicolor
    file "$icons/16x16/apps/$app_id.png" | grep -q '16 x 16' || fail "the 16 px icon is not 16 x 16"
    file "$icons/32x32/apps/$app_id.png" | grep -q '32 x 32' || fail "the 32 px icon is not 32 x 32"
    file "$icons/scalable/apps/$app_id.svg" | grep -q 'SVG' || fail "the scalable icon is no SVG"

    wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    [ -n "$wm_class" ] || fail "the entry has no StartupWMClass"
    E2E_WORKDIR=$workdir INSTALLED=$prefix/bin/tintvane WM_CLASS_WANTED=$wm_class \
        xvfb-run "${xvfb_args[@]}" bash "$0" "$@" || fail "see the step reported above"
    step "passed"
    exit 0
fi

# Inside the virtual X server, in the work directory (not the program's).
cd "$E2E_WORKDIR" || fail "cannot enter $E2E_WORKDIR"
program_log=$PWD/program.log
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$e2e_lsan_suppressions"
step "starting the installed program"
"$INSTALLED" >"$program_log" 2>&1 &
pid=$!
trap stop_program EXIT
wait_for_windows 1 20
window=$(visible_windows | head -n 1)
class=$(xprop -id "$window" WM_CLASS) || fail "xprop cannot read the window class"
step "window class: $class"
# WM_CLASS(STRING) = "instance", "class": desktops match StartupWMClass against the class.
grep -qF ", \"$WM_CLASS_WANTED\"" <<<"$class" \
    || fail "the window class is not the entry's StartupWMClass '$WM_CLASS_WANTED'"
focus_main_window
press alt+d
press b
step "waiting for the program to end"
expect_clean_exit 10
