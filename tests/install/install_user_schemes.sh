#!/usr/bin/env bash
# Installs the build as root into a prefix that only root may write and runs the installed copy
# as the unprivileged user nobody, with a fresh home directory, in a virtual X server. The user
# saves a scheme, finds it in ~/.config/tintvane/schema.ini (folder mode 0700, made by the save,
# not by opening the dialog), loads a scheme listed from that file (its code reaches the
# clipboard) and deletes one. Skipped (exit status 77) when not run as root.
# Called as `bash install_user_schemes.sh <cmake> <build dir>`.
set -uo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

if [ -z "${E2E_WORKDIR:-}" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        step "SKIPPED: needs root to install where a normal user may not write"
        exit 77
    fi
    [ $# -eq 2 ] || fail "usage: $0 <cmake> <build dir>"
    cmake=$1 build=$2
    for tool in xvfb-run xdotool xauth xclip setpriv; do
        command -v "$tool" >/dev/null || fail "'$tool' is not installed (see tools/install-deps)"
    done
    work=$(mktemp -d) || fail "mktemp -d failed"
    trap 'rm -rf "$work"' EXIT
    chmod 0755 "$work"
    step "installing as root into $work/prefix"
    (umask 022 && "$cmake" --install "$build" --prefix "$work/prefix") >"$work/install.log" 2>&1 \
        || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
    # The scripts go where nobody may read them; the source tree may lie in root's home.
    mkdir -m 0755 "$work/scripts" "$work/home"
    mkdir -p "$work/scripts/e2e" "$work/scripts/install"
    cp "$(dirname "$0")/../e2e/lib.sh" "$work/scripts/e2e/" || fail "cannot copy lib.sh"
    cp "$e2e_lsan_suppressions" "$work/scripts/" || fail "cannot copy the leak suppressions"
    cp "$0" "$work/scripts/install/" || fail "cannot copy $0"
    chmod -R a+rX "$work/scripts"
    chown nobody:nogroup "$work/home"
    as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    "${as_nobody[@]}" test -w "$work/prefix/bin" && fail "nobody may write $work/prefix/bin"
    step "running the installed copy as nobody"
    "${as_nobody[@]}" env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        E2E_WORKDIR="$work/home" INSTALLED="$work/prefix/bin/tintvane" \
        xvfb-run "${xvfb_args[@]}" \
        bash "$work/scripts/install/$(basename "$0")" || fail "see the step reported above"
    [ -e "$work/prefix/bin/schema.ini" ] && fail "a schema.ini appeared beside the installed program"
    step "passed"
    exit 0
fi

# As nobody, inside the virtual X server.
cd "$E2E_WORKDIR" || fail "cannot enter $E2E_WORKDIR"
[ "$(id -un)" = nobody ] || fail "running as $(id -un), not as nobody"
scheme=$HOME/.config/tintvane/schema.ini

# Clicks at a place of the dialog's client area (it has a fixed size and layout).
click_dialog() {
    step "clicking $3 in the dialog"
    xdotool mousemove --window "$dialog" "$1" "$2" click 1 || fail "xdotool could not click"
    sleep 0.3
}

# Gives the list the focus by a click below its entries, then selects by typing a letter.
select_by_letter() {
    click_dialog 100 360 "the list below its entries"
    press "$1"
}

wait_for_file_content() {
    local _
    for _ in $(seq 1 50); do
        [ "$(cat "$scheme" 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$scheme holds: $(cat "$scheme" 2>/dev/null || echo '<missing>')"
}

program_log=$PWD/program.log
export LSAN_OPTIONS="suppressions=$e2e_lsan_suppressions"
"$INSTALLED" >"$program_log" 2>&1 &
pid=$!
trap stop_program EXIT
step "waiting for the main window"
wait_for_windows 1 20

open_scheme_dialog
[ -e "$HOME/.config" ] && fail "opening the dialog made $HOME/.config"
step "saving a scheme"
xdotool type --delay 50 "Gelb 1" || fail "xdotool could not type"
press Tab
press space
first=$(printf '[Gelb 1]\nH1=#DDDDDD\nS1=#000000\nH2=#999999\nS2=#000000\nH3=#BBBBBB\nS3=#000000')
wait_for_file_content "$first"
mode=$(stat -c %a "$HOME/.config/tintvane")
[ "$mode" = 700 ] || fail "$HOME/.config/tintvane has mode $mode instead of 700"
click_dialog 284 424 "Schließen"
wait_dialog_closed

step "adding a scheme by hand"
printf '[Rot]\nH1=#FF0000\nS1=#FFFFFF\nH2=#00FF00\nS2=#000000\nH3=#0000FF\nS3=#FFFF00\n' >>"$scheme"
open_scheme_dialog
select_by_letter r
click_dialog 284 140 "Laden"
wait_dialog_closed
focus_main_window
press alt+b
press f
clip=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
[ "$clip" = "#FF0000" ] || fail "after loading Rot the clipboard holds '$clip' instead of '#FF0000'"

open_scheme_dialog
select_by_letter g
click_dialog 284 172 "Löschen"
wait_for_file_content "$(printf '[Rot]\nH1=#FF0000\nS1=#FFFFFF\nH2=#00FF00\nS2=#000000\nH3=#0000FF\nS3=#FFFF00')"
click_dialog 284 424 "Schließen"
wait_dialog_closed

focus_main_window
press alt+d
press b
step "waiting for the program to end"
expect_clean_exit 10
