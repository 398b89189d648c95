#!/usr/bin/env bash
# Mode 0 as the application grows: the time per program of the COPY cross
# reference over generated applications of SIZES programs, and the peak memory
# of the largest, for one or more executables measured side by side in the
# same rounds (each round runs every executable on every size in turn, so that
# a change of the machine's load falls on all of them alike).
#
#   bash bench/mode0-scale.sh [EXE ...]        default: build/tvantorx
#
# Every run is a first run into a fresh copy of the generated folder (page
# cache warm), bound to one processor (CPU, default 2; CPU=none runs unbound)
# and measured by bench_run_measured (its wall time, processor time and peak
# memory). SIZES (default "500 5000 15000"), ROUNDS (medians of, default 3),
# LIMIT (seconds a run may take, default 600), BENCH_ROOT (default
# /tmp/tvantorx-mode0, made anew; results.txt there holds every run). The
# table gives, for each executable and size, the milliseconds per program
# (wall and processor time, each with its ratio to the smallest size's), and the peak
# memory; the targets: at most 1.2 times the smallest size's time per
# program at every size, and under 32 MB peak at the largest.
set -eu
cd "$(dirname "$0")/.."
REPO=$PWD
SIZES=${SIZES:-"500 5000 15000"}
ROUNDS=${ROUNDS:-3}
LIMIT=${LIMIT:-600}
CPU=${CPU:-2}
ROOT=${BENCH_ROOT:-/tmp/tvantorx-mode0}
EXES=("$@")
[ ${#EXES[@]} -gt 0 ] || EXES=("$REPO/build/tvantorx")
for e in "${!EXES[@]}"; do EXES[$e]=$(realpath "${EXES[$e]}"); done
export LC_ALL=C TVANTORX_NO_OPEN=1

PIN=()
if [ "$CPU" != none ]; then
    command -v taskset >/dev/null || { echo "taskset (util-linux) binds the runs; CPU=none runs unbound" >&2; exit 1; }
    PIN=(taskset -c "$CPU")
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j3 --target bench_gen_application bench_run_measured >/dev/null
GEN=$REPO/build/bench_gen_application
RUN=$REPO/build/bench_run_measured

rm -rf "$ROOT"
mkdir -p "$ROOT"
RESULTS=$ROOT/results.txt
: > "$RESULTS"
echo "generating the applications in $ROOT ..."
for n in $SIZES; do
    "$GEN" "$ROOT/tpl$n" "$n" >/dev/null
    cp sample/WORDDEF.DAT "$ROOT/tpl$n/"
    sed -i "s/^SW_INFO1_CROSS 1/SW_INFO1_CROSS 0/" "$ROOT/tpl$n/ENVDEF1.DAT"
done

for ((round = 1; round <= ROUNDS; round++)); do
    for n in $SIZES; do
        for e in "${!EXES[@]}"; do
            rm -rf "$ROOT/fresh"
            cp -r "$ROOT/tpl$n" "$ROOT/fresh"
            figures=$ROOT/.figures
            rm -f "$figures"
            (cd "$ROOT/fresh" && "${PIN[@]}" "$RUN" "$LIMIT" /dev/null "$figures" "${EXES[$e]}" >/dev/null 2>&1) || true
            read -r secs kb rc cpu < "$figures"
            echo "$e $n $round $secs $kb $rc $cpu" >> "$RESULTS"
        done
    done
done
rm -rf "$ROOT/fresh"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
first_size=${SIZES%% *}
last_size=${SIZES##* }
echo
echo "mode 0 per program, first runs, medians of $ROUNDS rounds$([ "$CPU" = none ] || echo ", bound to processor $CPU")"
for e in "${!EXES[@]}"; do
    echo "${EXES[$e]}"
    base=""
    base_cpu=""
    for n in $SIZES; do
        rows=$(awk -v e="$e" -v n="$n" '$1 == e && $2 == n' "$RESULTS")
        bad=$(echo "$rows" | awk '$6 != 0' | wc -l)
        wall=$(echo "$rows" | awk -v n="$n" '{ print $4 * 1000 / n }' | median)
        cpu=$(echo "$rows" | awk -v n="$n" '{ print $7 * 1000 / n }' | median)
        kb=$(echo "$rows" | awk '{ print $5 }' | median)
        [ -n "$base" ] || base=$wall
        [ -n "$base_cpu" ] || base_cpu=$cpu
        ratio=$(awk -v w="$wall" -v b="$base" 'BEGIN { printf "%.2f", w / b }')
        ratio_cpu=$(awk -v w="$cpu" -v b="$base_cpu" 'BEGIN { printf "%.2f", w / b }')
        is_first=$([ "$n" = "$first_size" ] && echo 1 || echo 0)
        is_last=$([ "$n" = "$last_size" ] && echo 1 || echo 0)
        mark=$(awk -v r="$ratio" -v f="$is_first" 'BEGIN { print (!f && r > 1.2) ? "!" : " " }')
        mark_cpu=$(awk -v r="$ratio_cpu" -v f="$is_first" 'BEGIN { print (!f && r > 1.2) ? "!" : " " }')
        pmark=$(awk -v k="$kb" -v l="$is_last" 'BEGIN { print (l && k >= 32 * 1024) ? "!" : " " }')
        peak=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')
        printf '  %6d programs: %7.3f ms per program %s%s (cpu %.3f ms %s%s) of %d, peak %6s MB%s%s\n' "$n" "$wall" \
            "$ratio" "$mark" "$cpu" "$ratio_cpu" "$mark_cpu" "$first_size" "$peak" "$pmark" \
            "$([ "$bad" = 0 ] || echo "  ($bad runs did not end with 0)")"
    done
done
echo "targets: at most 1.2 times the time per program at $first_size (! marks a miss); under 32 MB at $last_size"
