#!/usr/bin/env bash
# Starts the program from a fresh directory in a virtual X server, quits it through the menu
# (Alt+D, then B for "Beenden") and requires it to end with exit status 0.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
enter_virtual_display "$@"

start_program
step "waiting for the main window"
wait_for_windows 1 20
focus_main_window
press alt+d
press b
step "waiting for the program to end"
expect_clean_exit 10
