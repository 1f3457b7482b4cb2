#!/usr/bin/env bash
# Runs the program with the Orca screen reader and checks what Orca says, as a blind user hears
# it: the sliders (mixing in RGB and in OKLCH), the status bar, the component selection, the
# contrast window and the scheme dialog (orca_speech.py holds the checks). Orca runs with a private
# home, runtime directory, session bus and accessibility bus, speaks through speech-dispatcher and
# espeak-ng into a null ALSA device, and logs every utterance to a file that is written as it
# speaks.
set -uo pipefail
script=$(readlink -f "$0")
here=$(dirname "$script")
# shellcheck source=lib.sh
source "$here/lib.sh"

# The system's Python, which has the AT-SPI bindings and Orca's modules.
python=/usr/bin/python3
# The whole run, whatever hangs: Orca, speech-dispatcher or the program.
overall_seconds=420

speech_module() {
    local dir
    for dir in /usr/lib/speech-dispatcher-modules /usr/lib/*/speech-dispatcher-modules \
        /usr/libexec/speech-dispatcher-modules; do
        [ -x "$dir/sd_espeak-ng" ] && { echo "$dir/sd_espeak-ng"; return 0; }
    done
    return 0
}

if [ -z "${E2E_WORKDIR:-}" ] && [ -z "${E2E_DEADLINE:-}" ]; then
    for tool in orca speech-dispatcher espeak-ng dbus-run-session timeout; do
        command -v "$tool" >/dev/null || fail "'$tool' is not installed (packages orca \
speech-dispatcher speech-dispatcher-espeak-ng espeak-ng dbus-x11 coreutils)"
    done
    [ -n "$(speech_module)" ] || fail "speech-dispatcher has no espeak-ng module \
(package speech-dispatcher-espeak-ng)"
    [ -n "$(accessibility_bus_launcher)" ] || fail "at-spi-bus-launcher not found (package at-spi2-core)"
    "$python" -c 'import pyatspi' 2>/dev/null || fail "no pyatspi for $python (package python3-pyatspi)"
    # timeout ends the whole process group it starts: the virtual display and all in it.
    E2E_DEADLINE=1 timeout -k 10 "$overall_seconds" bash "$script" "$@"
    status=$?
    [ "$status" -eq 124 ] && fail "timeout: the run took longer than $overall_seconds s"
    exit "$status"
fi
enter_virtual_display "$@"

# Inside the virtual display: once more inside a private session bus, so parallel runs do not meet.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
    E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$script" "$@"
fi

# A home of its own: Orca, speech-dispatcher and ALSA read their settings from there.
home=$PWD/home
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$PWD/runtime"
export XDG_RUNTIME_DIR=$PWD/runtime
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'END'
AudioOutputMethod "alsa"
AudioALSADevice "default"
DefaultModule espeak-ng
LogLevel 3
END

orca_pid=
speech_pid=
bus_pid=
# Everything this run started is ended by its process id; Orca ignores SIGTERM while idle.
stop_all() {
    stop_program
    if [ -n "$orca_pid" ]; then
        kill -9 "$orca_pid" 2>/dev/null
        wait "$orca_pid" 2>/dev/null
    fi
    if [ -n "$speech_pid" ]; then
        kill "$speech_pid" 2>/dev/null
        local _
        for _ in $(seq 1 30); do
            kill -0 "$speech_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$speech_pid" 2>/dev/null
    fi
    [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null
    # E2E_ORCA_LOGS=DIR keeps the logs of the run there, for a look at what went wrong.
    if [ -n "${E2E_ORCA_LOGS:-}" ]; then
        mkdir -p "$E2E_ORCA_LOGS"
        cp ./*.log "$E2E_ORCA_LOGS/" 2>/dev/null
    fi
    return 0
}
trap stop_all EXIT
trap 'exit 143' TERM INT

step "starting speech-dispatcher"
socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
export SPEECHD_ADDRESS=unix_socket:$socket
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$socket" >"$PWD/speech-dispatcher.log" 2>&1 &
speech_pid=$!
for _ in $(seq 1 100); do
    [ -S "$socket" ] && break
    kill -0 "$speech_pid" 2>/dev/null || fail "speech-dispatcher ended: $(tail -n 20 "$PWD/speech-dispatcher.log")"
    sleep 0.1
done
[ -S "$socket" ] || fail "timeout: speech-dispatcher did not open $socket"

start_accessibility_bus

# Orca's settings: key echo off, so typed names are not spoken; nothing read under the pointer.
# orca-customizations.py is Orca's own hook for user code: it makes the debug file line-buffered
# and copies each utterance of Orca's "speech" logger into speech.log as it is spoken (the
# debug file alone is block-buffered and would lag behind by seconds).
prefs=$PWD/orca-prefs
mkdir -p "$prefs"
cat >"$prefs/user-settings.conf" <<'END'
{
    "general": {"enableKeyEcho": false, "enableEchoByCharacter": false,
                "enableEchoByWord": false, "enableMouseReview": false, "firstStart": false},
    "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                             "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {}
}
END
speech_log=$PWD/speech.log
cat >"$prefs/orca-customizations.py" <<END
import logging
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
_handler = logging.FileHandler("$speech_log", encoding="utf-8")
_handler.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(_handler)
# Orca 46 and newer (Debian 13: 48) have no "speech" logger; their speech module hands each
# utterance to debug.print_message, whatever the debug level.
_print_message = getattr(debug, "print_message", None)
if _print_message is not None:
    def _copy_speech(level, text, *args, **kwargs):
        if isinstance(text, str) and text.startswith("SPEECH OUTPUT: "):
            _handler.emit(logging.makeLogRecord({"msg": text}))
        return _print_message(level, text, *args, **kwargs)
    debug.print_message = _copy_speech
END

# Orca refuses to start while another Orca of the same user runs, on whatever display. As root
# (CI) it gets a process-id namespace of its own, where it sees no other; --kill-child ends it
# with unshare. Elsewhere it runs as it is.
orca_command=(orca --user-prefs "$prefs" --debug-file "$PWD/orca-debug.log")
if [ "$(id -u)" -eq 0 ] && unshare --pid --fork --kill-child --mount-proc true 2>/dev/null; then
    orca_command=(unshare --pid --fork --kill-child --mount-proc "${orca_command[@]}")
fi
step "starting Orca"
"${orca_command[@]}" >"$PWD/orca.log" 2>&1 &
orca_pid=$!
for _ in $(seq 1 600); do
    grep -q "^SPEECH OUTPUT: " "$speech_log" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended before it spoke: $(tail -n 20 "$PWD/orca.log")"
    sleep 0.1
done
grep -q "^SPEECH OUTPUT: " "$speech_log" 2>/dev/null || fail "timeout: Orca did not speak within 60 s"
step "Orca speaks: $(head -n 1 "$speech_log")"

# The Qt the program runs on decides whether it can announce.
qt_core=$(ldd ./tintvane | awk '/libQt6Core\.so/ { print $3; exit }')
qt_version=$(basename "$(readlink -f "$qt_core")" | sed -n 's/^libQt6Core\.so\.\([0-9.]*\)$/\1/p')
[ -n "$qt_version" ] || fail "cannot tell the Qt version of the program from '$qt_core'"
step "the program runs on Qt $qt_version"
# Orca presents announcements (Qt 6.8 and newer make them) once it listens to their event.
orca_announces=no
orca_modules=$("$python" -c 'import os, orca; print(os.path.dirname(orca.__file__))' 2>/dev/null)
grep -rqs --include='*.py' 'object:announcement' "$orca_modules" && orca_announces=yes

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Times in the program's messages, to set them beside the times in Orca's debug log.
export QT_MESSAGE_PATTERN="%{time h:mm:ss.zzz} %{message}"
start_program
trap stop_all EXIT
step "waiting for the main window"
wait_for_windows 1 20
"$python" "$here/orca_speech.py" "$pid" "$speech_log" "$PWD/orca-debug.log" "$qt_version" \
    "$orca_announces" || fail "see the checks reported above"
step "waiting for the program to end"
expect_clean_exit 10
