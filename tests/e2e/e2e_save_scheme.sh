#!/usr/bin/env bash
# Saves a scheme through the keyboard in the scheme dialog and finds schema.ini beside the copied
# program, with one section of six keys.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
enter_virtual_display "$@"

start_program
step "waiting for the main window"
wait_for_windows 1 20
open_scheme_dialog
step "typing the name"
xdotool type --delay 50 "Grün 1" || fail "xdotool could not type"
# The name field has the focus; Tab goes to "Speichern".
press Tab
press space
step "checking schema.ini beside the program"
for _ in $(seq 1 50); do
    [ -s schema.ini ] && break
    sleep 0.1
done
[ -f schema.ini ] || fail "no schema.ini in $PWD"
expected=$(printf '[Grün 1]\nH1=#DDDDDD\nS1=#000000\nH2=#999999\nS2=#000000\nH3=#BBBBBB\nS3=#000000')
[ "$(cat schema.ini)" = "$expected" ] || fail "schema.ini holds: $(cat schema.ini)"
# From "Speichern": list, "Laden", "Löschen", "Schließen".
press Tab Tab Tab Tab
press space
wait_dialog_closed
focus_main_window
press alt+d
press b
step "waiting for the program to end"
expect_clean_exit 10
