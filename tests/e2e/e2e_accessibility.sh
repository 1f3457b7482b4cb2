#!/usr/bin/env bash
# Reads the program through the accessibility tree, as a screen reader does: every control of the
# windows has its German name, and a keyboard-only session (move a slider, select each component,
# save, load and delete a scheme, step a slider with the contrast window open, mix in OKLCH) shows
# its results in the tree. The checks are in accessibility.py; this script gives it a virtual display and a
# private accessibility bus.
set -uo pipefail
script=$(readlink -f "$0")
here=$(dirname "$script")
# shellcheck source=lib.sh
source "$here/lib.sh"

# The system's Python, which has the AT-SPI bindings (a Python of its own on PATH may not).
python=/usr/bin/python3
if [ -z "${E2E_WORKDIR:-}" ]; then
    [ -n "$(accessibility_bus_launcher)" ] || fail "at-spi-bus-launcher not found (package at-spi2-core)"
    command -v dbus-run-session >/dev/null || fail "'dbus-run-session' is not installed (package dbus-x11)"
    "$python" -c 'import pyatspi' 2>/dev/null || fail "no pyatspi for $python (package python3-pyatspi)"
fi
enter_virtual_display "$@"

# Inside the virtual display: once more inside a private session bus, so parallel runs do not meet.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
    E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$script" "$@"
fi

mkdir -m 700 "$PWD/runtime"
export XDG_RUNTIME_DIR=$PWD/runtime
start_accessibility_bus

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program
trap 'stop_program; kill "$bus_pid" 2>/dev/null' EXIT
step "waiting for the main window"
wait_for_windows 1 20
"$python" "$here/accessibility.py" "$pid" || fail "see the check reported above"
step "waiting for the program to end"
expect_clean_exit 10
