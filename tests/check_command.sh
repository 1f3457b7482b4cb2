#!/usr/bin/env bash
# Runs "tintvane --check" and "tintvane --export" on the scheme files in fixtures/check, without a
# display and with no Qt platform chosen (QT_DEBUG_PLUGINS would report any plugin loaded on
# standard error), and compares the exit status, the bytes of standard output and the first line
# of standard error with what each case expects.
#
# The expected ratios in the fixtures were worked out apart from the program, with WCAG 2.2's
# formula in Python, cut (not rounded) to two decimals:
#   python3 -c 'import sys; l=lambda c: c/12.92 if c<=0.04045 else ((c+0.055)/1.055)**2.4;
#     L=lambda h: sum(w*l(int(h[i:i+2],16)/255) for w,i in ((0.2126,1),(0.7152,3),(0.0722,5)));
#     a,b=sorted(map(L,sys.argv[1:])); print(int((b+0.05)/(a+0.05)*100)/100)' '#F0F0F0' '#101820'
# Called as `bash check_command.sh <tintvane> <fixtures/check>`.
set -uo pipefail
name=$(basename "$0" .sh)
fail() { echo "$name: FAILED: $*" >&2; exit 1; }
[ $# -eq 2 ] || fail "usage: $0 <tintvane> <fixture folder>"
program=$1 fixtures=$2
hint='„tintvane --help“ zeigt die Optionen.'

work=$(mktemp -d) || fail "mktemp -d failed"
trap 'rm -rf "$work"' EXIT
failures=0 count=0
: >"$work/empty"

# check <exit status> <expected stdout file> <first line of stderr or ''> <arguments>...
# Runs the program in the fixture folder and checks the exit status, that standard output holds
# exactly the bytes of the file, and the first line of standard error (empty when '' is given).
check() {
    local status=$1 expected=$2 error=$3
    shift 3
    count=$((count + 1))
    (cd "$fixtures" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_DEBUG_PLUGINS=1 \
        LC_ALL=C.UTF-8 timeout 20 "$program" "$@") >"$work/out" 2>"$work/err"
    local got=$? problem=
    if [ "$got" -ne "$status" ]; then
        problem="exit status $got instead of $status"
    elif ! cmp -s "$work/out" "$expected"; then
        problem="standard output differs from $(basename "$expected")"
        diff "$expected" "$work/out" | head -n 6 | sed 's/^/    /' >&2
    elif [ -z "$error" ] && [ -s "$work/err" ]; then
        problem="standard error is not empty"
    elif [ -n "$error" ] && [ "$(head -n 1 "$work/err")" != "$error" ]; then
        problem="standard error begins '$(head -n 1 "$work/err")' instead of '$error'"
    fi
    if [ -n "$problem" ]; then
        echo "$name: tintvane $*: $problem" >&2
        head -n 5 "$work/err" | sed 's/^/    err: /' >&2
        failures=$((failures + 1))
    else
        echo "$name: tintvane $*: ok"
    fi
}

f=$fixtures e=$work/empty
# Every area reaches AA; AAA is missed by #767676 on white (4,54 : 1).
check 0 "$f/pass.txt" '' --check --file pass.ini
check 1 "$f/pass-aaa.txt" '' --check --target AAA --file pass.ini
check 1 "$f/pass-aaa.txt" '' --file=pass.ini --target=aaa --check
# Two areas miss AA; a tab and a backslash in a name are written \t and \\; "nacht", a later
# section whose name differs only in case, is the first "Nacht" and is not listed again.
check 1 "$f/all.txt" '' --check --file pass.ini --file all.ini
# Named schemes, without regard to case, in the order given.
check 1 "$f/named.txt" '' --check --file all.ini blass NACHT
check 0 "$f/pass.txt" '' -check -file pass.ini -- Nacht papier
check 1 "$f/all.json" '' --check --json --file all.ini
# A scheme's dark page is checked after its light page, as "Tag (dunkel)" and "page": "dunkel";
# the dark page alone misses AA (#777777 on white, 4,47 : 1), which sets the exit status.
check 1 "$f/pages.txt" '' --check --file pages.ini
check 1 "$f/pages.json" '' --check --json --file pages.ini
check 0 "$f/pages-hell.txt" '' --check --file pages.ini Hell
# Other control characters in a name (ESC and VT here) are written \uXXXX, in JSON too.
check 0 "$f/control.txt" '' --check --file control.ini
check 0 "$f/control.json" '' --check --json --target AAA --file control.ini
check 0 "$f/papier.scss" '' --export scss --file pass.ini papier
check 0 "$f/papier.scss" '' --file pass.ini PAPIER --export=scss
check 0 "$f/papier.css" '' --export css --file pass.ini papier
check 0 "$f/papier.tailwind.css" '' --export tailwind --file pass.ini papier
check 0 "$f/papier.tokens.json" '' --export dtcg --file pass.ini papier

# Errors: exit status 2, nothing on standard output.
here=$(cd "$fixtures" && pwd)
check 2 "$e" "tintvane: das Schema „Keins“ gibt es in der Datei $here/all.ini nicht." \
    --check --file all.ini Nacht Keins
check 2 "$e" "tintvane: das Schema „Keins“ gibt es in der Datei $here/all.ini nicht." \
    --export css --file all.ini Keins
# A name is quoted on one line: a line break as \u000A, a byte that is no UTF-8 as \xFF; such a
# byte is in no scheme's name, so the name matches none.
check 2 "$e" "tintvane: das Schema „Ke\\u000Ains“ gibt es in der Datei $here/all.ini nicht." \
    --check --file all.ini $'Ke\nins'
check 2 "$e" "tintvane: das Schema „N\\xFFacht“ gibt es in der Datei $here/all.ini nicht." \
    --check --file all.ini $'N\xffacht'
check 2 "$e" "tintvane: das Schema „\\xC3“ gibt es in der Datei $here/all.ini nicht." \
    --export css --file all.ini $'\xc3'
check 2 "$e" "tintvane: unbekanntes Format „c\\xFFs“ (css, scss, tailwind oder dtcg)" \
    --export $'c\xffs' --file all.ini Nacht
check 2 "$e" "tintvane: Die Datei $here/fehlt.ini kann nicht gelesen werden: es gibt sie nicht." \
    --check --file fehlt.ini
check 2 "$e" "tintvane: Die Datei $here kann nicht gelesen werden: sie ist ein Ordner." \
    --check --file .
# A file without any scheme, and an empty file name (an unset variable in a pipeline), are errors:
# nothing is checked in their place.
check 2 "$e" "tintvane: Die Datei $here/empty.ini enthält kein Schema." --check --file empty.ini
check 2 "$e" "tintvane: Die Datei $here/papier.css enthält kein Schema." --check --file papier.css
check 2 "$e" "tintvane: die Option „--file“ nennt keine Datei" --check --file ""
check 2 "$e" "tintvane: die Option „--file“ nennt keine Datei" --export css --file= papier
check 2 "$e" "tintvane: Die Datei $here/refused.ini kann nicht gelesen werden: sie enthält ein "\
"Zeilenende aus einem Wagenrücklauf (CR) ohne Zeilenvorschub, das das Programm nicht liest." \
    --check --file refused.ini
# A code that is no colour, a missing key and an empty value are named by the scheme and the key.
check 2 "$e" "tintvane: Das Schema „Kaputt“ hat keinen gültigen Wert für S1." --check --file broken.ini
check 2 "$e" "tintvane: Das Schema „Halb“ hat keinen gültigen Wert für S2." \
    --check --file broken.ini Gut Halb
check 2 "$e" "tintvane: Das Schema „Leer“ hat keinen gültigen Wert für H3." \
    --export css --file broken.ini leer
check 0 "$f/gut.txt" '' --check --file broken.ini Gut
check 2 "$e" 'tintvane: unbekannte Option „--bogus“' --check --bogus --file pass.ini
check 2 "$e" 'tintvane: unbekannte Option „--bogus“' --bogus --check --file pass.ini
check 2 "$e" 'tintvane: unbekanntes Ziel „A“ (AA oder AAA)' --check --target A --file pass.ini
check 2 "$e" 'tintvane: der Option „--target“ fehlt ihr Wert' --check --target
check 2 "$e" 'tintvane: die Option „--json“ nimmt keinen Wert' --check --json=1
check 2 "$e" 'tintvane: --check und --export gehen nicht zusammen' --check --export css Nacht
check 2 "$e" 'tintvane: unbekanntes Format „html“ (css, scss, tailwind oder dtcg)' \
    --export html --file pass.ini Nacht
check 2 "$e" 'tintvane: --export braucht den Namen eines Schemas' --export css --file pass.ini
check 2 "$e" 'tintvane: überzähliges Argument „Papier“' --export css --file pass.ini Nacht Papier
check 2 "$e" 'tintvane: die Option „--json“ gilt nur mit „--check“' --export css --json Nacht
# Without --check or --export the program's own errors keep their status 1.
check 1 "$e" 'tintvane: die Option „--file“ gilt nur mit „--check“ oder „--export“' --file a.ini
check 1 "$e" 'tintvane: die Option „--target“ gilt nur mit „--check“' --target AA
check 1 "$e" 'tintvane: überzähliges Argument „Nacht“' Nacht --file pass.ini

# A syntax error also ends with the usage and the hint.
count=$((count + 1))
env -u DISPLAY "$program" --check --bogus 2>"$work/err" >/dev/null
if [ "$(tail -n 1 "$work/err")" != "$hint" ]; then
    echo "$name: the error of --check --bogus does not end with the hint" >&2
    failures=$((failures + 1))
fi

# The JSON is valid and holds what the text says.
count=$((count + 1))
if ! python3 -c 'import json, sys; rows = json.load(open(sys.argv[1]))
assert [r["passes"] for r in rows].count(False) == 2
assert rows[9]["scheme"] == "Grün\\Tab\there" and rows[0]["ratio"] == 15.7' "$f/all.json"; then
    echo "$name: all.json is no valid JSON of the check" >&2
    failures=$((failures + 1))
fi

# Without --file: the file the program itself uses, here schema.ini beside a copy of it.
mkdir "$work/bin" && cp "$program" "$work/bin/tintvane" && cp "$f/pass.ini" "$work/bin/schema.ini"
program=$work/bin/tintvane
check 0 "$f/pass.txt" '' --check
check 0 "$f/papier.scss" '' --export scss Papier

# An answer that cannot be written is an error.
count=$((count + 1))
(cd "$fixtures" && "$program" --check --file pass.ini >/dev/full 2>"$work/err")
got=$?
if [ "$got" -ne 2 ] || [ "$(cat "$work/err")" != \
    "tintvane: die Ausgabe ließ sich nicht schreiben (kein Platz mehr auf dem Datenträger)" ]; then
    echo "$name: --check >/dev/full: exit status $got, '$(cat "$work/err")'" >&2
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || fail "$failures of $count cases"
echo "$name: passed"
