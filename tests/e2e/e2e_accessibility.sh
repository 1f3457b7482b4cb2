#!/usr/bin/env bash
# Reads the program through the accessibility tree, as a screen reader does: every control of the
# windows has its German name, and a keyboard-only session (move a slider, select each component,
# save, load and delete a scheme, step a slider with the contrast window open) shows its results in
# the tree. The checks are in accessibility.py; this script gives it a virtual display and a
# private accessibility bus.
set -uo pipefail
script=$(readlink -f "$0")
here=$(dirname "$script")
# shellcheck source=lib.sh
source "$here/lib.sh"

# The system's Python, which has the AT-SPI bindings (a Python of its own on PATH may not).
python=/usr/bin/python3
bus_launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
    /usr/lib/at-spi2/at-spi-bus-launcher; do
    [ -x "$candidate" ] && bus_launcher=$candidate && break
done
if [ -z "${E2E_WORKDIR:-}" ]; then
    [ -n "$bus_launcher" ] || fail "at-spi-bus-launcher not found (package at-spi2-core)"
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
step "starting the accessibility bus"
"$bus_launcher" --launch-immediately >"$PWD/bus.log" 2>&1 &
bus_pid=$!
# Asking for the owner does not start a second launcher through D-Bus activation.
bus_is_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 1 100); do
    bus_is_up && break
    kill -0 "$bus_pid" 2>/dev/null || fail "the accessibility bus launcher ended: $(cat "$PWD/bus.log")"
    sleep 0.1
done
bus_is_up || fail "timeout: the accessibility bus did not come up"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program
trap 'stop_program; kill "$bus_pid" 2>/dev/null' EXIT
step "waiting for the main window"
wait_for_windows 1 20
"$python" "$here/accessibility.py" "$pid" || fail "see the check reported above"
step "waiting for the program to end"
expect_clean_exit 10
