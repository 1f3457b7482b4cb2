#!/usr/bin/env bash
# Moves the red slider one step, then copies the scheme as CSS through the menu by keyboard
# (Alt+B, C) and reads the X clipboard back: it must hold the six codes of the page exactly. Opens
# the contrast window through the menu (Alt+B, K), closes it with Escape and quits.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || fail "'xclip' is not installed"
enter_virtual_display "$@"

contrast_windows() {
    xdotool search --all --onlyvisible --pid "$pid" --name '^Kontrast$' 2>/dev/null
}

start_program
step "waiting for the main window"
wait_for_windows 1 20
focus_main_window
# The red slider has the focus at start: 221 -> 222, so the top background becomes #DEDDDD.
press Down
press alt+b
press c
step "reading the clipboard"
timeout 5 xclip -o -selection clipboard >clipboard.css 2>/dev/null \
    || fail "the clipboard could not be read"
printf '%s\n' '/* Farbschema */' ':root {' '  --oben-hintergrund: #DEDDDD;' \
    '  --oben-schrift: #000000;' '  --mitte-hintergrund: #999999;' '  --mitte-schrift: #000000;' \
    '  --unten-hintergrund: #BBBBBB;' '  --unten-schrift: #000000;' '}' >expected.css
cmp -s clipboard.css expected.css \
    || fail "the clipboard holds '$(cat clipboard.css)' instead of '$(cat expected.css)'"

press alt+b
press k
step "waiting for the contrast window"
window=
for _ in $(seq 1 50); do
    window=$(contrast_windows | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no visible window named 'Kontrast'"
[ "$(visible_windows | wc -l)" -eq 1 ] || fail "the main window is no longer shown"
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" \
    || fail "could not give the contrast window the keyboard focus"
press Escape
step "waiting for the contrast window to close"
for _ in $(seq 1 50); do
    [ -z "$(contrast_windows)" ] && break
    sleep 0.1
done
[ -z "$(contrast_windows)" ] || fail "Escape left the contrast window open"
focus_main_window
press alt+d
press b
step "waiting for the program to end"
expect_clean_exit 10
