#!/usr/bin/env bash
# Puts a colour code on the X clipboard, pastes it into the selected part with Ctrl+V and reads the
# part's code back through the "Kopieren" button. Then enters a colour as a design tool writes it,
# oklch(55% 0.15 260), in the colour entry dialog (Ctrl+E, typed, Enter), reads its code back the
# same way (#396FC8, from tools/css-colour-table), undoes it with Ctrl+Z and quits.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || fail "'xclip' is not installed"
enter_virtual_display "$@"

start_program
step "waiting for the main window"
wait_for_windows 1 20
step "putting #3366CC on the clipboard"
# xclip stays behind as the clipboard's owner: it gets none of our pipes.
printf '%s' '#3366CC' >colour.txt
xclip -selection clipboard -i colour.txt >/dev/null 2>&1 </dev/null \
    || fail "xclip could not set the clipboard"
focus_main_window
# The red slider has the focus at start, and the top background is the selected part.
press ctrl+v
# Tab order: RedBar, GreenBar, BlueBar, DialogButton, CopyButton.
press Tab Tab Tab Tab
expect_copied_code '#3366CC'

press ctrl+e
focus_window_named 'Farbwert eingeben'
# The field holds the part's code, selected: typing replaces it.
step "typing oklch(55% 0.15 260)"
xdotool type --delay 50 'oklch(55% 0.15 260)' || fail "xdotool could not type"
press Return
expect_window_closed 'Farbwert eingeben' Enter
focus_main_window
# The copy button kept the focus of the main window.
expect_copied_code '#396FC8'
press ctrl+z
expect_copied_code '#3366CC'

press alt+d
press b
step "waiting for the program to end"
expect_clean_exit 10
