#!/usr/bin/env bash
# Opens the about box through the menu command "Info" (Alt+I): Escape leaves it open, Enter
# closes it; then the program quits through the menu and must end with exit status 0.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
enter_virtual_display "$@"

start_program
step "waiting for the main window"
wait_for_windows 1 20
focus_main_window
press alt+i
step "waiting for the about box"
wait_for_windows 2 10
press Escape
sleep 1
[ "$(visible_windows | wc -l)" -eq 2 ] || fail "Escape closed the about box"
press Return
step "waiting for the about box to close"
wait_for_windows 1 10
# Without a window manager nobody hands the focus back to the main window.
focus_main_window
press alt+d
press b
step "waiting for the program to end"
expect_clean_exit 10
