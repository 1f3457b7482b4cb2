#!/usr/bin/env bash
# Exports the scheme through "Datei" -> "Exportieren ..." and the file dialog, typing a name
# without a suffix, and compares the file the program wrote with the CSS of the start scheme. Then
# imports a design-token file written here (one token as an OKLCH text, one in the object form)
# through "Importieren ...", reads the top background's code back through the "Kopieren" button,
# undoes the import with Ctrl+Z and quits.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || fail "'xclip' is not installed"
enter_virtual_display "$@"

# Opens the "Datei" item with letter $1, waits for the file dialog titled $2, types the path $3
# into its name field (which has the focus) and presses Enter.
use_file_dialog() {
    focus_main_window
    press alt+d
    press "$1"
    focus_window_named "$2"
    step "typing $3"
    xdotool type --delay 20 "$3" || fail "xdotool could not type"
    press Return
    expect_window_closed "$2" Enter
}

start_program
step "waiting for the main window"
wait_for_windows 1 20

# The first file type of the dialog is CSS; the name gets its suffix.
use_file_dialog e 'Schema exportieren' "$PWD/farben"
for _ in $(seq 1 50); do
    [ -s farben.css ] && break
    sleep 0.1
done
cat >expected.css <<'CSS'
/* Farbschema */
:root {
  --oben-hintergrund: #DDDDDD;
  --oben-schrift: #000000;
  --mitte-hintergrund: #999999;
  --mitte-schrift: #000000;
  --unten-hintergrund: #BBBBBB;
  --unten-schrift: #000000;
}
CSS
cmp -s farben.css expected.css || fail "farben.css is not the start scheme's CSS: $(cat farben.css 2>&1)"
step "farben.css holds the start scheme"

# oklch(55% 0.15 260) is #396FC8 (tools/css-colour-table); sRGB components 1, 0.5, 0 are #FF8000.
cat >marke.tokens.json <<'JSON'
{
  "oben": {
    "$type": "color",
    "hintergrund": { "$value": "oklch(55% 0.15 260)" }
  },
  "unten": {
    "schrift": {
      "$type": "color",
      "$value": { "colorSpace": "srgb", "components": [1, 0.5, 0] }
    }
  }
}
JSON
use_file_dialog i 'Schema importieren' "$PWD/marke.tokens.json"
focus_main_window
# The red slider has the focus again, and the top background is the selected part. Tab order:
# RedBar, GreenBar, BlueBar, DialogButton, CopyButton.
press Tab Tab Tab Tab
expect_copied_code '#396FC8'
press ctrl+z
expect_copied_code '#DDDDDD'

press alt+d
press b
step "waiting for the program to end"
expect_clean_exit 10
