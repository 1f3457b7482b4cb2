#!/bin/sh
# Peak memory and time of the shapes that bound what an accepted scheme file may cost, in
# "tintvane --check", "tintvane --export css" and the scheme dialog (bench_schemedialog):
#
#   bench/bounds.sh TINTVANE BENCH_DIR [CPU] [ROUNDS] [SHAPE ...]
#
# TINTVANE is the program, BENCH_DIR holds bench_schemefile and bench_schemedialog of the same
# build. Each run is pinned to CPU (taskset -c, 3 unless given) and repeated ROUNDS times (3);
# the memory is the peak resident set size (/usr/bin/time -v) above that of the same run on a
# file of one scheme, in multiples of the file's size.
set -eu
program=$1
bench=$2
cpu=${3:-3}
rounds=${4:-3}
shift $(($# < 4 ? $# : 4))
shapes=${*:-long-value long-key utf16-long-values many-keys utf16-cjk-names complex-names}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/base"
printf '[A]\nH1=#FFFFFF\nS1=#000000\nH2=#FFFFFF\nS2=#000000\nH3=#FFFFFF\nS3=#000000\n' \
    >"$work/base/schema.ini"

# "SECONDS KIB" of one run of the command.
measure() {
    /usr/bin/time -f '%e %M' -o "$work/time" taskset -c "$cpu" "$@" >/dev/null 2>"$work/err" || true
    tail -n 1 "$work/time"
}

base_check=$(measure "$program" --check --file "$work/base/schema.ini" | cut -d' ' -f2)
base_export=$(measure "$program" --export css --file "$work/base/schema.ini" A | cut -d' ' -f2)

for shape in $shapes; do
    mkdir -p "$work/$shape"
    file="$work/$shape/schema.ini"
    "$bench/bench_schemefile" write "$shape" 256 "$file"
    bytes=$(stat -c %s "$file")
    case $shape in
    long-value | long-key) name=Kurz ;;
    utf16-long-values) name="Schema 0" ;;
    many-keys) name=0 ;;
    *) name=X ;; # unknown: the file is read all the same
    esac
    echo "== $shape, $bytes bytes"
    round=1
    while [ "$round" -le "$rounds" ]; do
        set -- $(measure "$program" --check --file "$file")
        awk -v s="$1" -v k="$2" -v b="$base_check" -v n="$bytes" \
            'BEGIN { printf "  --check   %6.2f s  %6.2f x\n", s, (k - b) * 1024 / n }'
        echo "    $(head -c 200 "$work/err" | head -n 1)"
        set -- $(measure "$program" --export css --file "$file" "$name")
        awk -v s="$1" -v k="$2" -v b="$base_export" -v n="$bytes" \
            'BEGIN { printf "  --export  %6.2f s  %6.2f x\n", s, (k - b) * 1024 / n }'
        QT_QPA_PLATFORM=offscreen taskset -c "$cpu" "$bench/bench_schemedialog" "$work/$shape" 3 \
            | sed 's/^/  dialog: /'
        round=$((round + 1))
    done
    rm -f "$file"
done
