#!/usr/bin/env bash
# Runs a Qt Test program on the xcb platform inside a private X server:
#   bash in_xvfb.sh <program> [arguments]
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 <program> [arguments]" >&2; exit 2; }
for tool in xvfb-run xauth xdotool; do
    command -v "$tool" >/dev/null || { echo "'$tool' is not installed" >&2; exit 1; }
done
# With -a xvfb-run takes the first free display number, and runs started at the same moment
# can pick the same one; so each starts its search at a random number.
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -n "$((100 + RANDOM % 800))" -s "-screen 0 1280x1024x24" "$@"
