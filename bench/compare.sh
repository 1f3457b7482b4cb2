#!/usr/bin/env bash
# Runs the slider benchmark, the colour dialog benchmark and the floor program side by side on one
# CPU and prints one table: median per step (the median over the rounds of each run's median) and,
# when valgrind is installed, instructions per step counted by callgrind over the measured loops.
#
#   bench/compare.sh BUILD_DIR FLOOR_BUILD_DIR [CPU] [ROUNDS]
set -euo pipefail
build=${1:?build directory}
floor=${2:?floor build directory}
cpu=${3:-2}
rounds=${4:-5}
runs=2000
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((r = 0; r < rounds; ++r)); do
    taskset -c "$cpu" "$floor/slider_floor" "$runs" --drain 2>/dev/null \
        | sed -nE 's/.* median ([0-9.]+) ms.*/floor\t\1/p' >>"$work/times"
    taskset -c "$cpu" "$build/bench/bench_sliders" "$runs" 2>/dev/null \
        | sed -nE 's/^(.*[^ ]) +median +([0-9.]+) ms.*/\1\t\2/p' >>"$work/times"
    taskset -c "$cpu" "$build/bench/bench_colourdialog" "$runs" 2>/dev/null \
        | sed -nE 's/^(.*[^ ]) +median +([0-9.]+) ms.*/\1\t\2/p' >>"$work/times"
done

# Instructions per step: each dump holds one measured loop; its total divided by its runs.
declare -A instructions=()
if command -v valgrind >/dev/null; then
    cg_runs=300
    taskset -c "$cpu" valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$work/floor.cg" "$floor/slider_floor" "$cg_runs" --drain \
        >/dev/null 2>&1
    instructions[floor]=$(awk -v n="$cg_runs" '/^totals:/ { printf "%.3f", $2 / n / 1e6 }' \
        "$work/floor.cg")
    for program in bench_sliders bench_colourdialog; do
        taskset -c "$cpu" valgrind --tool=callgrind --collect-atstart=no \
            --callgrind-out-file="$work/$program.cg" "$build/bench/$program" "$cg_runs" \
            >/dev/null 2>&1
        for dump in "$work/$program.cg".*; do
            name=$(sed -nE 's/^desc: Trigger: Client Request: (.*)/\1/p' "$dump")
            total=$(awk '/^totals:/ { print $2 }' "$dump")
            n=$cg_runs
            case $name in moveSlidersTo* | "scheme loaded"*) n=$((cg_runs / 4)) ;; esac
            instructions[$name]=$(awk -v t="$total" -v n="$n" 'BEGIN { printf "%.3f", t / n / 1e6 }')
        done
    done
fi

echo "CPU $cpu, $rounds rounds of $runs steps; instructions over $((${cg_runs:-0})) steps"
echo
echo "| measurement | median per step | instructions per step |"
echo "|---|---|---|"
cut -f1 "$work/times" | awk '!seen[$0]++' | while IFS= read -r name; do
    m=$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' "$work/times" | median)
    printf '| %s | %.3f ms | %s M |\n' "$name" "$m" "${instructions[$name]:--}"
done
