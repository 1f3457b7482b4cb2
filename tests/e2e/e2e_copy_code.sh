#!/usr/bin/env bash
# Moves the red slider one step with the Down key, presses "Kopieren" through the keyboard and
# reads the X clipboard: it must hold the new code as plain text.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || fail "'xclip' is not installed"
enter_virtual_display "$@"

start_program
step "waiting for the main window"
wait_for_windows 1 20
focus_main_window
# The red slider has the focus at start: 221 -> 222.
press Down
# Tab order: RedBar, GreenBar, BlueBar, DialogButton, CopyButton.
press Tab Tab Tab Tab
press space
step "reading the clipboard"
clip=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
[ "$clip" = "#DEDDDD" ] || fail "the clipboard holds '$clip' instead of '#DEDDDD'"
press alt+d
press b
step "waiting for the program to end"
expect_clean_exit 10
