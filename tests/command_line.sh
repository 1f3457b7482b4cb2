#!/usr/bin/env bash
# Runs the real program with each command line of the table below, without a display and with
# no Qt platform chosen, and checks the exit status, the first line on the stream that must get
# the text, and that the other stream stays empty. QT_DEBUG_PLUGINS reports every plugin Qt
# loads on standard error, so an empty standard error also shows that no platform plugin was
# loaded. Then come the command lines too long for the table and the answers that cannot be
# written. Called as `bash command_line.sh <tintvane> <version>`.
set -uo pipefail
name=$(basename "$0" .sh)
fail() { echo "$name: FAILED: $*" >&2; exit 1; }
[ $# -eq 2 ] || fail "usage: $0 <tintvane> <version>"
program=$1 version=$2
usage='Aufruf: tintvane [OPTION]…'
hint='„tintvane --help“ zeigt die Optionen.'
unknown='tintvane: unbekannte Option'
unwritten='tintvane: die Ausgabe ließ sich nicht schreiben'

# arguments | exit status | stream (out or err) | its first line
cases=(
    "--version                     | 0 | out | tintvane $version"
    "-v                            | 0 | out | tintvane $version"
    "-version                      | 0 | out | tintvane $version"
    "--help                        | 0 | out | $usage"
    "-h                            | 0 | out | $usage"
    "--version --help              | 0 | out | $usage"
    "-platform offscreen --version | 0 | out | tintvane $version"
    "--platform offscreen -v       | 0 | out | tintvane $version"
    "-platform --help -v           | 0 | out | tintvane $version"
    "-style=fusion -reverse -v     | 0 | out | tintvane $version"
    "--style=fusion --stylesheet=a.css -qmljsdebugger=port:1 -v | 0 | out | tintvane $version"
    "--bogus                       | 1 | err | tintvane: unbekannte Option „--bogus“"
    "-x                            | 1 | err | tintvane: unbekannte Option „-x“"
    "--help --bogus=1              | 1 | err | tintvane: unbekannte Option „--bogus“"
    "-hv                           | 1 | err | tintvane: unbekannte Option „-hv“"
    "--=1                          | 1 | err | tintvane: unbekannte Option „--=1“"
    "schema.ini                    | 1 | err | tintvane: überzähliges Argument „schema.ini“"
    "--version Grün                | 1 | err | tintvane: überzähliges Argument „Grün“"
    "-- --help                     | 1 | err | tintvane: überzähliges Argument „--help“"
    "schema.ini --bogus            | 1 | err | tintvane: überzähliges Argument „schema.ini“"
    "-platform                     | 1 | err | tintvane: der Option „-platform“ fehlt ihr Wert"
    "-v -style                     | 1 | err | tintvane: der Option „-style“ fehlt ihr Wert"
    "--help=foo                    | 1 | err | tintvane: die Option „--help“ nimmt keinen Wert"
    "--help=foo -v                 | 1 | err | tintvane: die Option „--help“ nimmt keinen Wert"
    "-v -reverse=1                 | 1 | err | tintvane: die Option „-reverse“ nimmt keinen Wert"
    "-platform=offscreen           | 1 | err | $unknown „-platform=offscreen“"\
" (Qt versteht „-platform offscreen“)"
    "--platform=offscreen -v       | 1 | err | $unknown „--platform=offscreen“"\
" (Qt versteht „--platform offscreen“)"
    "-session=1 -v                 | 1 | err | $unknown „-session=1“ (Qt versteht „-session 1“)"
    "-title= -v                    | 1 | err | $unknown „-title=“"
)

work=$(mktemp -d) || fail "mktemp -d failed"
trap 'rm -rf "$work"' EXIT
failures=0 count=0

# check <shown as> <exit status> <stream> <first line> <last line or ''> <stdout> <arguments>...
# Runs the program with the arguments, its standard output going to the file <stdout> (one of
# the work directory unless the case says otherwise) or, if <stdout> is "closed", nowhere, and
# checks the exit status, the first and, if given, the last line of <stream>, and that the other
# stream stays empty.
check() {
    local shown=$1 status=$2 stream=$3 first=$4 last=$5 stdout=$6
    shift 6
    count=$((count + 1))
    : >"$work/out"
    local run=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_DEBUG_PLUGINS=1
        LC_ALL=C.UTF-8 timeout 20 "$program" "$@")
    if [ "$stdout" = closed ]; then
        "${run[@]}" >&- 2>"$work/err"
    else
        "${run[@]}" >"$stdout" 2>"$work/err"
    fi
    local got=$?
    local other problem=
    other=$([ "$stream" = out ] && echo err || echo out)
    if [ "$got" -ne "$status" ]; then
        problem="exit status $got instead of $status"
    elif [ "$(head -n 1 "$work/$stream")" != "$first" ]; then
        problem="std$stream begins '$(head -n 1 "$work/$stream")' instead of '$first'"
    elif [ -s "$work/$other" ]; then
        problem="std$other is not empty"
    elif [ -n "$last" ] && [ "$(tail -n 1 "$work/$stream")" != "$last" ]; then
        problem="std$stream ends '$(tail -n 1 "$work/$stream")' instead of '$last'"
    fi
    if [ -n "$problem" ]; then
        echo "$name: tintvane $shown: $problem" >&2
        head -n 5 "$work/out" | sed 's/^/    out: /' >&2
        head -n 5 "$work/err" | sed 's/^/    err: /' >&2
        failures=$((failures + 1))
    else
        echo "$name: tintvane $shown: ok"
    fi
}

for row in "${cases[@]}"; do
    IFS='|' read -r arguments status stream first <<<"$row"
    read -ra arguments <<<"$arguments"
    status=${status// /} stream=${stream// /} first=${first# }
    last=$([ "$stream" = err ] && echo "$hint")
    check "${arguments[*]}" "$status" "$stream" "$first" "$last" "$work/out" "${arguments[@]}"
done

# Long command lines are read in one pass: the first error ends it, and options that are all
# right cost a look-up each.
mapfile -t unknowns < <(seq -f '-u%.0f' 1 80000)
check "-u1 … -u80000" 1 err "$unknown „-u1“" "$hint" "$work/out" "${unknowns[@]}"
mapfile -t reversed < <(yes -- -reverse | head -n 80000)
check "-reverse (80,000 times) -u" 1 err "$unknown „-u“" "$hint" "$work/out" "${reversed[@]}" -u

# An answer that cannot be written is an error, reported on standard error.
check "-v >/dev/full" 1 err "$unwritten (kein Platz mehr auf dem Datenträger)" "" /dev/full -v
check "--help >/dev/full" 1 err "$unwritten (kein Platz mehr auf dem Datenträger)" "" /dev/full --help
check "-v >&-" 1 err "$unwritten (der Datenstrom ist geschlossen)" "" closed -v

[ "$failures" -eq 0 ] || fail "$failures of $count command lines"
echo "$name: passed"
