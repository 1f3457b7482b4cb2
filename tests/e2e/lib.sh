# shellcheck shell=bash
# Steps shared by the end-to-end tests; sourced by the e2e_*.sh scripts, which are called as
# `bash e2e_<name>.sh <path of the tintvane binary>`.

e2e_name=$(basename "$0" .sh)
e2e_lsan_suppressions=$(readlink -f "$(dirname "${BASH_SOURCE[0]}")/../lsan-qt.supp")
# xdotool type reads its text in the locale's encoding; the umlauts need UTF-8.
export LC_ALL=C.UTF-8
# Arguments of xvfb-run. With -a it takes the first free display number, and runs started at the
# same moment can pick the same one; so each starts its search at a random number.
xvfb_args=(-a -n "$((100 + RANDOM % 800))" -s "-screen 0 1280x1024x24")
program_log=
pid=

step() { echo "$e2e_name: $*"; }

fail() {
    echo "$e2e_name: FAILED: $*" >&2
    if [ -n "$program_log" ] && [ -s "$program_log" ]; then
        echo "--- output of the program ---" >&2
        cat "$program_log" >&2
        echo "---" >&2
    fi
    exit 1
}

# Outside the X server: checks the tools, copies the program into a fresh directory and runs the
# calling script again inside a virtual X server there. Returns only in that second run.
enter_virtual_display() {
    if [ -n "${E2E_WORKDIR:-}" ]; then
        cd "$E2E_WORKDIR" || fail "cannot enter $E2E_WORKDIR"
        return
    fi
    [ $# -eq 1 ] || fail "usage: $0 <path of the tintvane binary>"
    [ -x "$1" ] || fail "no executable program at '$1'"
    local tool
    for tool in xvfb-run xdotool xauth; do
        command -v "$tool" >/dev/null || fail "'$tool' is not installed (packages xvfb xauth xdotool)"
    done
    local workdir
    workdir=$(mktemp -d) || fail "mktemp -d failed"
    # shellcheck disable=SC2064 # the directory is fixed now
    trap "rm -rf '$workdir'" EXIT
    cp "$1" "$workdir/tintvane" || fail "cannot copy the program into $workdir"
    E2E_WORKDIR=$workdir xvfb-run "${xvfb_args[@]}" bash "$0" "$1" \
        || fail "see the step reported above"
    step "passed"
    exit 0
}

stop_program() {
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null
    local _
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    return 0
}

# Starts the copied program; it is ended in any case when the script ends.
start_program() {
    program_log=$PWD/program.log
    # In a sanitizer build, leaks inside Qt's and the system's libraries are not the program's.
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$e2e_lsan_suppressions"
    ./tintvane >"$program_log" 2>&1 &
    pid=$!
    trap stop_program EXIT
}

visible_windows() {
    xdotool search --onlyvisible --name '^Tintvane$' 2>/dev/null
}

# Waits up to $2 seconds until exactly $1 visible windows are named "Tintvane".
wait_for_windows() {
    local wanted=$1 seconds=$2 count=0 _
    for _ in $(seq 1 $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for $wanted window(s)"
        count=$(visible_windows | wc -l)
        [ "$count" -eq "$wanted" ] && return 0
        sleep 0.1
    done
    fail "timeout: $count instead of $wanted visible window(s) named 'Tintvane' after $seconds s"
}

# Gives the keyboard focus to the only visible window (there is no window manager to do it).
focus_main_window() {
    local window
    window=$(visible_windows | head -n 1)
    [ -n "$window" ] || fail "no visible window to focus"
    # Let the freshly mapped window settle before it gets keys.
    sleep 0.5
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" \
        || fail "could not give window $window the keyboard focus"
}

# The visible scheme dialog's window, empty when it is not open.
dialog_window() {
    xdotool search --onlyvisible --name '^Farbschema laden/speichern$' 2>/dev/null | head -n 1
}

# Opens the scheme dialog through the menu and gives it the keyboard focus; sets $dialog.
open_scheme_dialog() {
    focus_main_window
    press alt+d
    press s
    step "waiting for the scheme dialog"
    dialog=
    local _
    for _ in $(seq 1 100); do
        dialog=$(dialog_window)
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    [ -n "$dialog" ] || fail "timeout: the scheme dialog did not appear"
    sleep 0.5
    xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
}

wait_dialog_closed() {
    step "waiting for the dialog to close"
    local _
    for _ in $(seq 1 50); do
        [ -z "$(dialog_window)" ] && return 0
        sleep 0.1
    done
    fail "the scheme dialog is still open"
}

# The first visible window of the program named $1 (the whole name), empty when there is none.
window_named() {
    xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1
}

# Waits for the window of the program named $1 and gives it the keyboard focus; sets $dialog.
focus_window_named() {
    step "waiting for the window '$1'"
    dialog=
    local _
    for _ in $(seq 1 100); do
        dialog=$(window_named "$1")
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    [ -n "$dialog" ] || fail "no visible window named '$1'"
    sleep 0.5
    xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog" \
        || fail "could not give the window '$1' the keyboard focus"
}

# Waits until no window of the program is named $1 any more; $2 says what should have closed it.
expect_window_closed() {
    step "waiting for the window '$1' to close"
    local _
    for _ in $(seq 1 50); do
        [ -z "$(window_named "$1")" ] && return 0
        sleep 0.1
    done
    fail "$2 left the window '$1' open"
}

# Presses the focused "Kopieren" button and requires the clipboard to hold $1.
expect_copied_code() {
    press space
    step "reading the clipboard"
    local clip
    clip=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
    [ "$clip" = "$1" ] || fail "the clipboard holds '$clip' instead of '$1'"
}

# The at-spi-bus-launcher of this system, empty when there is none (package at-spi2-core).
accessibility_bus_launcher() {
    local candidate
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
        /usr/lib/at-spi2/at-spi-bus-launcher; do
        [ -x "$candidate" ] && { echo "$candidate"; return 0; }
    done
    return 0
}

# Starts a private accessibility bus on the session bus (the caller's own, from dbus-run-session)
# and waits until it is up; sets $bus_pid. Its log is bus.log in the current directory.
start_accessibility_bus() {
    local launcher _
    launcher=$(accessibility_bus_launcher)
    [ -n "$launcher" ] || fail "at-spi-bus-launcher not found (package at-spi2-core)"
    step "starting the accessibility bus"
    "$launcher" --launch-immediately >"$PWD/bus.log" 2>&1 &
    bus_pid=$!
    for _ in $(seq 1 100); do
        accessibility_bus_is_up && return 0
        kill -0 "$bus_pid" 2>/dev/null || fail "the accessibility bus launcher ended: $(cat "$PWD/bus.log")"
        sleep 0.1
    done
    fail "timeout: the accessibility bus did not come up"
}

# Asking for the owner does not start a second launcher through D-Bus activation.
accessibility_bus_is_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

press() {
    step "pressing $*"
    xdotool key --clearmodifiers "$@" || fail "xdotool could not send $*"
    sleep 0.3
}

# Waits up to $1 seconds for the program to end and requires exit status 0.
expect_clean_exit() {
    local seconds=$1 _ status
    for _ in $(seq 1 $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "timeout: the program is still running after $seconds s"
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with exit status $status"
    step "the program ended with exit status 0"
}
