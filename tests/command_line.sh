#!/usr/bin/env bash
# Runs the real program with each command line of the table below, without a display and with
# no Qt platform chosen, and checks the exit status, the first line on the stream that must get
# the text, and that the other stream stays empty. QT_DEBUG_PLUGINS reports every plugin Qt
# loads on standard error, so an empty standard error also shows that no platform plugin was
# loaded. Called as `bash command_line.sh <tintvane> <version>`.
set -uo pipefail
name=$(basename "$0" .sh)
fail() { echo "$name: FAILED: $*" >&2; exit 1; }
[ $# -eq 2 ] || fail "usage: $0 <tintvane> <version>"
program=$1 version=$2
usage='Aufruf: tintvane [OPTION]…'
hint='„tintvane --help“ zeigt die Optionen.'

# arguments | exit status | stream (out or err) | its first line
cases=(
    "--version                     | 0 | out | tintvane $version"
    "-v                            | 0 | out | tintvane $version"
    "-version                      | 0 | out | tintvane $version"
    "--help                        | 0 | out | $usage"
    "-h                            | 0 | out | $usage"
    "--version --help              | 0 | out | $usage"
    "-platform offscreen --version | 0 | out | tintvane $version"
    "-style=fusion -reverse -v     | 0 | out | tintvane $version"
    "--bogus                       | 1 | err | tintvane: unbekannte Option „--bogus“"
    "-x                            | 1 | err | tintvane: unbekannte Option „-x“"
    "--help --bogus=1              | 1 | err | tintvane: unbekannte Option „--bogus“"
    "-hv                           | 1 | err | tintvane: unbekannte Option „-hv“"
    "schema.ini                    | 1 | err | tintvane: überzähliges Argument „schema.ini“"
    "--version Grün                | 1 | err | tintvane: überzähliges Argument „Grün“"
    "-- --help                     | 1 | err | tintvane: überzähliges Argument „--help“"
    "-platform                     | 1 | err | tintvane: der Option „-platform“ fehlt ihr Wert"
)

work=$(mktemp -d) || fail "mktemp -d failed"
trap 'rm -rf "$work"' EXIT
failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r arguments status stream first <<<"$row"
    read -ra arguments <<<"$arguments"
    status=${status// /} stream=${stream// /} first=${first# }
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_DEBUG_PLUGINS=1 LC_ALL=C.UTF-8 \
        timeout 20 "$program" "${arguments[@]}" >"$work/out" 2>"$work/err"
    got=$?
    other=$([ "$stream" = out ] && echo err || echo out)
    problem=
    if [ "$got" -ne "$status" ]; then
        problem="exit status $got instead of $status"
    elif [ "$(head -n 1 "$work/$stream")" != "$first" ]; then
        problem="std$stream begins '$(head -n 1 "$work/$stream")' instead of '$first'"
    elif [ -s "$work/$other" ]; then
        problem="std$other is not empty"
    elif [ "$stream" = err ] && [ "$(tail -n 1 "$work/err")" != "$hint" ]; then
        problem="the error does not end with the hint to --help"
    fi
    if [ -n "$problem" ]; then
        echo "$name: tintvane ${arguments[*]}: $problem" >&2
        sed 's/^/    out: /' "$work/out" >&2
        sed 's/^/    err: /' "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "$name: tintvane ${arguments[*]}: ok"
    fi
done
[ "$failures" -eq 0 ] || fail "$failures of ${#cases[@]} command lines"
echo "$name: passed"
