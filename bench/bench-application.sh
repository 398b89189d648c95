#!/usr/bin/env bash
# Whole-application benchmark: tvantorx against the compiler on the same
# generated sources (bench/gen_application.cpp). Each round runs, one after the
# other, mode '1' from the top program over the whole application, mode '0'
# over every program of the program lists, `cobc -std=ibm -fsyntax-only` as one
# process over the same sources (their EXEC-free copies), and mode '1' on
# single programs of growing length; the figures are medians of the rounds,
# with the peak memory of each run (its maximum resident size), each run timed
# alone by bench/run_measured.cpp.
# The peak of a run over many programs is set against the peak of its largest
# program alone twice: for the application itself, and for the application
# whose top program also calls one BIG program (analysed last, after every
# other program), against that BIG program alone. After the rounds, the result
# files that the mode-'1' runs wrote into the application's folder are written
# again with the same bytes by the tool's own writer, timed alone
# (bench/result_writes.cpp): the part of the mode-'1' time that the output
# itself costs.
#
#   bash bench/bench-application.sh            (build/ must hold tvantorx or is built)
#
# Settings by environment: APP (programs of the application, default 1000),
# CROSS (application sizes of the mode-'0' runs, default "50 200 1000"), BIG
# (lengths of the single programs, default "10000 100000 1000000"), ROUNDS
# (default 5), LIMIT (seconds one run may take, default 1800), EXE (the
# executable), BENCH_ROOT (default /tmp/tvantorx-bench), APP_BIG (length of the
# BIG program the application calls, default 100000; empty: no such run), CPU
# (the processors every measured run is bound to, as taskset lists them;
# "none": each run goes where the system puts it; by default they are chosen
# at each round, below).
# Bound to the same processors, tvantorx and cobc run at the same speed: on a
# virtual machine whose processors are not all equally fast at a time (seen
# here: the same loop took 66 ms on one and 166 ms on another), a run of a few
# milliseconds stays on the processor it starts on, while the system moves one
# of a second or more off a slow one, so that unbound, or bound to two
# processors of which one is slow, the short runs drew lots. By default, at
# the start of each round, bench/cpu_probe.cpp times a fixed loop on each
# processor the script may use; the round's mode-1 runs and the compiler's run
# against them are bound to the two fastest (a mode-1 run writes its result
# files on a second thread), and each mode-0 run and the compiler's run on the
# same sources, both single-threaded, to the fastest one.
set -eu
cd "$(dirname "$0")/.."
REPO=$PWD
APP=${APP:-1000}
CROSS=${CROSS:-"50 200 1000"}
BIG=${BIG:-"10000 100000 1000000"}
APP_BIG=${APP_BIG-100000}
ROUNDS=${ROUNDS:-5}
LIMIT=${LIMIT:-1800}
ROOT=${BENCH_ROOT:-/tmp/tvantorx-bench}
EXE=${EXE:-$REPO/build/tvantorx}
GEN=$REPO/build/bench_gen_application
WRITES=$REPO/build/bench_result_writes
RUN=$REPO/build/bench_run_measured
PROBE=$REPO/build/bench_cpu_probe
# The processors this script may run on (not always numbered from 0: a
# container may be given, say, processors 4 to 7); with two or fewer, the runs
# go unbound.
allowed=()
cpu_list=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status 2>/dev/null || true)
for part in ${cpu_list//,/ }; do
    if [[ $part == *-* ]]; then
        for ((c = ${part%-*}; c <= ${part#*-}; c++)); do allowed+=("$c"); done
    else
        allowed+=("$part")
    fi
done
if [ ${#allowed[@]} -gt 2 ]; then CPU=${CPU-auto}; else CPU=${CPU-none}; fi
export LC_ALL=C TVANTORX_NO_OPEN=1
# The runner is bound, so the command it starts is too, and its own start
# stays outside the time it measures. PIN binds the runs of two threads and
# their comparison, PIN1 the single-threaded pairs; PIN_USE is the one in use.
PIN=()
PIN1=()
if [ -n "$CPU" ] && [ "$CPU" != none ]; then
    command -v taskset >/dev/null || { echo "taskset (util-linux) binds the runs to processors; CPU=none runs unbound" >&2; exit 1; }
    [ "$CPU" = auto ] || { PIN=(taskset -c "$CPU"); PIN1=("${PIN[@]}"); }
fi
PIN_USE=("${PIN[@]}")
CHOSEN=""
# Binds the round's runs to the fastest processors just now (CPU=auto).
choose_processors() {
    local fastest
    fastest=$(for c in "${allowed[@]}"; do echo "$(taskset -c "$c" "$PROBE") $c"; done | sort -n | head -2 | awk '{ print $2 }')
    local first second
    first=$(echo "$fastest" | sed -n 1p)
    second=$(echo "$fastest" | sed -n 2p)
    PIN=(taskset -c "$first,$second")
    PIN1=(taskset -c "$first")
    CHOSEN="$CHOSEN $first,$second"
}

command -v cobc >/dev/null || { echo "cobc (GnuCOBOL) is needed for the comparison" >&2; exit 1; }
if [ ! -x "$EXE" ] || [ ! -x "$GEN" ] || [ ! -x "$WRITES" ] || [ ! -x "$RUN" ] || [ ! -x "$PROBE" ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j3 --target tvantorx bench_gen_application bench_result_writes bench_run_measured \
        bench_cpu_probe >/dev/null
fi

LOAD_AT_START=$(cut -d' ' -f1-3 /proc/loadavg)
rm -rf "$ROOT"
mkdir -p "$ROOT"
RESULTS=$ROOT/results.txt
: > "$RESULTS"

# A working folder of n programs (and the given single programs) in mode m.
make_folder() {
    local dir=$1 n=$2 mode=$3
    shift 3
    "$GEN" "$dir" "$n" "$@" >/dev/null
    cp sample/WORDDEF.DAT "$dir/"
    sed -i "s/^SW_INFO1_CROSS 1/SW_INFO1_CROSS $mode/" "$dir/ENVDEF1.DAT"
}

# measure NAME DIR INPUT COMMAND...: one run in DIR with the line INPUT on its
# standard input (none when empty), after the same run unmeasured; appends "NAME seconds kilobytes code
# cpu-seconds" (user and system time: on a loaded machine the elapsed time
# counts the waits for a processor too). The runner (bench/run_measured.cpp)
# times the command alone, to the tenth of a millisecond, and both tools alike.
measure() {
    local name=$1 dir=$2 input=$3
    shift 3
    local in=/dev/null figures=$ROOT/.figures code=0
    if [ -n "$input" ]; then
        in=$ROOT/.input
        printf '%s\n' "$input" > "$in"
    fi
    rm -f "$figures"
    # The same run once unmeasured first, on the same processors: the measured
    # one then finds the files it reads, its executable among them, as the
    # last run left them. This machine's memory manager drops cold pages of the
    # file cache from time to time, and a run that finds its code's pages read
    # back in pieces other than before maps another number of them, up to 300
    # KB more or less of a peak of 3.7 MB, most of which is the code.
    (cd "$dir" && "${PIN_USE[@]}" "$RUN" "$LIMIT" "$in" "$figures" "$@" > /dev/null 2>&1) || true
    rm -f "$figures"
    (cd "$dir" && "${PIN_USE[@]}" "$RUN" "$LIMIT" "$in" "$figures" "$@" > "$ROOT/$name.log" 2>&1) || code=$?
    local secs=- kb=- rc=$code cpu=-
    [ -s "$figures" ] && read -r secs kb rc cpu < "$figures"
    [ "$code" = 0 ] || rc=$code
    echo "$name $secs $kb $rc $cpu" >> "$RESULTS"
}

# The EXEC-free copies of a folder's sources, for cobc, relative to the folder.
checked() { (cd "$1" && printf '%s\n' CHECK/*); }

echo "generating the folders in $ROOT ..."
make_folder "$ROOT/app" "$APP" 1
largest=$(cd "$ROOT/app/SRC" && ls -S | head -1)
cp -r "$ROOT/app" "$ROOT/one"
sed -i "s/^LIMIT_LEVEL_ANALYSIS .*/LIMIT_LEVEL_ANALYSIS 1/" "$ROOT/one/ENVDEF1.DAT"
for n in $CROSS; do make_folder "$ROOT/cross$n" "$n" 0; done
big_names=""
if [ -n "$BIG" ]; then
    # shellcheck disable=SC2086
    make_folder "$ROOT/big" 1 1 $BIG
    for l in $BIG; do big_names="$big_names BIG$((l / 1000))K"; done
fi
if [ -n "$APP_BIG" ]; then
    make_folder "$ROOT/appbig" "$APP" 1 "+$APP_BIG"
    app_big_name=BIG$((APP_BIG / 1000))K
    cp -r "$ROOT/appbig" "$ROOT/bigone"
    sed -i "s/^LIMIT_LEVEL_ANALYSIS .*/LIMIT_LEVEL_ANALYSIS 1/" "$ROOT/bigone/ENVDEF1.DAT"
fi
app_lines=$(cat "$ROOT"/app/CHECK/* | wc -l)
# Every file of the application's folder whose status changes after this is one
# that the runs wrote.
touch "$ROOT/app.marker"

for round in $(seq 1 "$ROUNDS"); do
    echo "round $round of $ROUNDS"
    [ "$CPU" != auto ] || choose_processors
    PIN_USE=("${PIN[@]}")
    measure mode1_app "$ROOT/app" APTOP "$EXE"
    # shellcheck disable=SC2046
    measure cobc_app "$ROOT/app" "" cobc -std=ibm -fsyntax-only -I CPY $(checked "$ROOT/app")
    measure mode1_largest "$ROOT/one" "$largest" "$EXE"
    PIN_USE=("${PIN1[@]}")
    for n in $CROSS; do
        measure "mode0_$n" "$ROOT/cross$n" "" "$EXE"
        # shellcheck disable=SC2046
        measure "cobc_$n" "$ROOT/cross$n" "" cobc -std=ibm -fsyntax-only -I CPY $(checked "$ROOT/cross$n")
    done
    PIN_USE=("${PIN[@]}")
    for b in $big_names; do measure "mode1_$b" "$ROOT/big" "$b" "$EXE"; done
    if [ -n "$APP_BIG" ]; then
        measure mode1_appbig "$ROOT/appbig" APTOP "$EXE"
        measure mode1_bigone "$ROOT/bigone" "$app_big_name" "$EXE"
    fi
done

# The result files of the mode-'1' runs written again, as many rounds as the runs.
read -r writes_files _ writes_bytes _ _ writes_secs _ bare_secs < <("$WRITES" "$ROOT/app" "$ROOT/app.marker" "$ROUNDS") || true

# Medians of the rounds: NAME seconds kilobytes (and the worst exit code) cpu-seconds.
median() {
    local secs kb code cpu
    secs=$(awk -v name="$1" '$1 == name { print $2 }' "$RESULTS" | sort -g | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "-" }')
    kb=$(awk -v name="$1" '$1 == name { print $3 }' "$RESULTS" | sort -g | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "-" }')
    code=$(awk -v name="$1" '$1 == name && $4 > c { c = $4 } END { print c + 0 }' "$RESULTS")
    cpu=$(awk -v name="$1" '$1 == name { print $5 }' "$RESULTS" | sort -g | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "-" }')
    echo "$secs $kb $code $cpu"
}

report() {
    local name=$1 what=$2
    read -r secs kb code cpu < <(median "$name")
    printf '  %-36s %9s s %9s KB %8s s cpu%s\n' "$what" "$secs" "$kb" "$cpu" "$([ "$code" = 0 ] || echo "  exit code $code")"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }'; }

echo
if [ "$CPU" = auto ]; then
    bound="bound at each round to the fastest processors of a probe:$CHOSEN (mode 0 and its comparison: the first)"
else
    bound="bound to processors ${CPU:-none}"
fi
echo "medians of $ROUNDS rounds ($(git log -1 --format=%h), $(nproc) cores, runs $bound, load $(cut -d' ' -f1-3 /proc/loadavg), at the start $LOAD_AT_START)"
echo "application: $APP programs, $app_lines lines; largest program $largest"
report mode1_app "tvantorx mode 1 from APTOP"
report cobc_app "cobc -fsyntax-only, same sources"
report mode1_largest "tvantorx mode 1, $largest alone"
read -r t1 m1 _ c1 < <(median mode1_app)
read -r tc _ _ cc < <(median cobc_app)
read -r _ ml _ _ < <(median mode1_largest)
echo "  mode 1 / cobc time: $(ratio "$t1" "$tc"), cpu $(ratio "$c1" "$cc")   (target below 0.1)"
printf '  %-36s %9s s   (%s files, %s bytes; in bare system calls %s s)\n' "writing the result files alone" \
    "$writes_secs" "$writes_files" "$writes_bytes" "$bare_secs"
echo "  writing the result files alone / cobc time: $(ratio "$writes_secs" "$tc"), / mode 1 time: $(ratio "$writes_secs" "$t1")"
echo "  peak of the whole run / peak of its largest program: $(ratio "$m1" "$ml")   (target at most 1)"
if [ -n "$APP_BIG" ]; then
    report mode1_appbig "tvantorx mode 1 from APTOP, + $app_big_name"
    report mode1_bigone "tvantorx mode 1, $app_big_name alone"
    read -r _ mab _ _ < <(median mode1_appbig)
    read -r _ mbo _ _ < <(median mode1_bigone)
    echo "  peak of the run with $app_big_name / peak of $app_big_name alone: $(ratio "$mab" "$mbo")   (target at most 1)"
fi
echo
echo "mode 0 (COPY cross reference over every program):"
for n in $CROSS; do
    report "mode0_$n" "tvantorx mode 0, $n programs"
    report "cobc_$n" "cobc -fsyntax-only, $n programs"
    read -r t0 _ _ c0 < <(median "mode0_$n")
    read -r tc0 _ _ cc0 < <(median "cobc_$n")
    size=$(stat -c %s "$ROOT/cross$n/pgmana10.dat" 2>/dev/null || echo 0)
    echo "  $n programs: mode 0 / cobc $(ratio "$t0" "$tc0"), cpu $(ratio "$c0" "$cc0"), $(awk -v t="$t0" -v n="$n" 'BEGIN { printf "%.4f", t / n }') s per program, pgmana10.dat $size bytes"
done
if [ -n "$big_names" ]; then
    echo
    echo "single programs (mode 1):"
    first=""
    for l in $BIG; do
        b=BIG$((l / 1000))K
        report "mode1_$b" "tvantorx mode 1, $b ($l lines)"
        read -r tb mb _ _ < <(median "mode1_$b")
        per=$(awk -v t="$tb" -v l="$l" 'BEGIN { printf "%.3g", t / l * 1e6 }')
        bytes=$(awk -v m="$mb" -v l="$l" 'BEGIN { printf "%.0f", m * 1024 / l }')
        echo "    $per microseconds per line, $bytes bytes per line at the peak"
        [ -n "$first" ] || first=$per
    done
    echo "  time per line, longest / shortest: $(ratio "$per" "$first")   (target at most 1.5)"
fi
echo
echo "raw figures: $RESULTS"
