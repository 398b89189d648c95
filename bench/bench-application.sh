#!/usr/bin/env bash
# Whole-application benchmark: what the users of tvantorx wait for, against the
# compiler's syntax check of the same sources. Each round runs, one after the
# other:
#   - mode '1' from the top program over a generated application
#     (bench/gen_application.cpp), and `cobc -std=ibm -fsyntax-only` as one
#     process over the same sources (their EXEC-free copies);
#   - mode '1' on its largest program alone, and on single programs of growing
#     length;
#   - mode '1' on every program of each real corpus (../shared/corpus: cbsa,
#     course) alone, each against cobc on that program alone, summed over the
#     corpus; mode '0' over each corpus against cobc over all its sources;
#   - mode '0' over generated applications of 500, 5,000 and 15,000 programs,
#     the smallest of them against cobc over its sources;
#   - bench/floor.cpp over each mode-'0' folder: the floor, only the work that
#     no COPY cross reference can do without (read the sources and members,
#     split the words, look each up in a hash set of the reserved words, write
#     one line per data item), which mode '0' is held against as well.
# Every tvantorx run is measured twice: as the rerun (after the same run
# unmeasured, in the same folder, so that it finds the folder as a run left
# it) and as the first run into a fresh copy of the working folder, copied
# after the rerun: the page cache is warm, the folder's listings and result
# files are new. The compiler is run unmeasured first in the first round (it
# writes nothing; later rounds find it warm). The figures are the medians of
# the rounds: wall time, processor time (user and system) and peak memory, each
# run timed alone by bench/run_measured.cpp. The ratios are ratios of the
# medians of wall time, both sides measured in this one run.
# After the rounds: the instructions per source line of a first run of mode
# '0' over each corpus and the smallest generated application (callgrind's
# total over the lines that the floor reads there, COPY lines counted at each
# COPY), of tvantorx and of the floor; the share of the merge in the mode-'0' runs (timed by
# probes of perf on the merge's entry, its return and the end of the sort of
# the selected items, in one first run and one rerun of each size, each share
# of the probed run's own time), the
# mappings that hold the peak of the longest single program (bench/peak_maps.cpp)
# and, with valgrind, the places that allocated it (massif), and the time of
# writing the mode-'1' result files again alone (bench/result_writes.cpp).
#
#   bash bench/bench-application.sh            (build/ must hold tvantorx or is built)
#
# Settings by environment:
#   APP      programs of the generated application of mode 1 (default 1000;
#            empty: no run over it, nor of APP_BIG; with BIG, CORPORA and
#            INSTR, MERGE and HEAP none, the bench measures mode 0 as the
#            application grows alone)
#   CROSS    sizes of the generated applications of mode 0 (default "500 5000 15000";
#            the time per program of each is held against that of the first)
#   CROSS_COBC  those of them also held against cobc (default: the first)
#   BIG      lengths of the single programs (default "10000 100000 1000000";
#            empty: none)
#   APP_BIG  length of a BIG program that the application's top program also
#            calls, analysed last (default 100000; empty: no such run)
#   CORPORA  the real corpora (default "cbsa course"; empty: none)
#   CORPUS   their folder (default ../shared/corpus from the project's root)
#   ROUNDS   rounds (default 5)
#   LIMIT    seconds one run may take (default 1800)
#   EXE      the executable (default build/tvantorx)
#   BASE     an executable to measure beside EXE in the same rounds, the one
#            from before a change (default none): every run of tvantorx is
#            made with both, one after the other, and the report gives the
#            figures of both and the targets held against it
#   INSTR    "none": no count of instructions (default: with valgrind)
#   BENCH_ROOT  the bench's folder (default /tmp/tvantorx-bench), made anew
#   CPU      the processors every measured run is bound to, as taskset lists
#            them; "none": each run goes where the system puts it; by default
#            chosen at each round (below)
#   MERGE    "none": no merge probes (default: with perf, when it can probe)
#   MERGE_SOURCE  the merge's source file that EXE was built from, to find the
#            line after the sort of the selected items (default
#            frontend/word_pgmana10.cpp of this tree)
#   HEAP     "none": no look at what holds the peak (default: the mappings,
#            and massif's places when valgrind is there)
# Bound to the same processors, tvantorx and cobc run at the same speed: on a
# virtual machine whose processors are not all equally fast at a time (seen
# here: the same loop took 66 ms on one and 166 ms on another), a run of a few
# milliseconds stays on the processor it starts on, while the system moves one
# of a second or more off a slow one, so that unbound, or bound to two
# processors of which one is slow, the short runs drew lots. By default, at
# the start of each round, bench/cpu_probe.cpp times a fixed loop on each
# processor the script may use; the round's mode-1 runs and the compiler's runs
# against them are bound to the two fastest, and each mode-0 run and the
# compiler's run on the same sources, both single-threaded, to the fastest one.
#
# Output: the medians and ratios on standard output; $BENCH_ROOT/results.txt
# holds every measured run ("name round seconds kilobytes exit-code
# cpu-seconds"), $BENCH_ROOT/NAME.log the output of the last run of each name.
set -eu
cd "$(dirname "$0")/.."
REPO=$PWD
APP=${APP-1000}
CROSS=${CROSS:-"500 5000 15000"}
CROSS_COBC=${CROSS_COBC-${CROSS%% *}}
BIG=${BIG-"10000 100000 1000000"}
APP_BIG=${APP_BIG-100000}
# The application of mode 1 and the runs built on it go with it.
[ -n "$APP" ] || APP_BIG=""
CORPORA=${CORPORA-"cbsa course"}
CORPUS=${CORPUS:-$REPO/../shared/corpus}
ROUNDS=${ROUNDS:-5}
LIMIT=${LIMIT:-1800}
ROOT=${BENCH_ROOT:-/tmp/tvantorx-bench}
EXE=${EXE:-$REPO/build/tvantorx}
BASE=${BASE:-}
INSTR=${INSTR:-auto}
MERGE=${MERGE:-auto}
MERGE_SOURCE=${MERGE_SOURCE:-$REPO/frontend/word_pgmana10.cpp}
HEAP=${HEAP:-auto}
GEN=$REPO/build/bench_gen_application
WRITES=$REPO/build/bench_result_writes
RUN=$REPO/build/bench_run_measured
PROBE=$REPO/build/bench_cpu_probe
BLANK=$REPO/build/bench_blank_exec
MAPS=$REPO/build/bench_peak_maps
FLOOR=$REPO/build/bench_floor
# The compiler's check; its errors (CICS names that only the translator
# defines, IBM extensions) do not stop it before the last source.
COBC=(cobc -std=ibm -fsyntax-only -fmax-errors=9999)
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
# stays outside the time it measures. PIN binds the runs of mode 1 and their
# comparison, PIN1 the single-threaded pairs; PIN_USE is the one in use.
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
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
needed=(bench_gen_application bench_run_measured bench_cpu_probe bench_blank_exec bench_peak_maps bench_floor)
[ "$EXE" != "$REPO/build/tvantorx" ] || needed+=(tvantorx)
cmake --build build -j3 --target "${needed[@]}" >/dev/null
# The writes of the result files alone go through the tool's own writer: a
# tree whose writer has changed so that the helper no longer builds runs
# without them.
cmake --build build -j3 --target bench_result_writes >/dev/null 2>&1 || WRITES=""

# What is measured, for the report's header: the tree's own build is named by
# the tree's commit, marked +dirty when the code it was built from (the layers'
# folders and CMakeLists.txt, files not yet added among them) differs from that
# commit; any other executable by its path, its modification time, its size and
# the start of its SHA-256, since no commit can be claimed for it.
described() {
    if [ "$(realpath -m "$1")" = "$(realpath -m "$REPO/build/tvantorx")" ]; then
        echo -n "$1 at commit $(git log -1 --format=%h 2>/dev/null || echo unknown)"
        [ -z "$(git status --porcelain -- CMakeLists.txt platform foundation model frontend verbs control 2>/dev/null)" ] ||
            echo -n "+dirty"
        echo
    else
        echo "$1 of $(stat -c %y "$1" | cut -d. -f1), $(stat -c %s "$1") bytes, sha256 $(sha256sum "$1" | cut -c1-12)"
    fi
}
MEASURED=$(described "$EXE")
# The sides of every run of tvantorx: the executable, and BASE beside it
# (its figures under names that begin with base_).
SIDES=("")
EXES=("$EXE")
if [ -n "$BASE" ]; then
    [ -x "$BASE" ] || { echo "BASE $BASE is no executable" >&2; exit 1; }
    SIDES+=(base_)
    EXES+=("$BASE")
    MEASURED="$MEASURED; BASE $(described "$BASE")"
fi

LOAD_AT_START=$(cut -d' ' -f1-3 /proc/loadavg)
rm -rf "$ROOT"
mkdir -p "$ROOT/in" "$ROOT/tpl"
RESULTS=$ROOT/results.txt
: > "$RESULTS"
round=0

# A generated working folder of n programs (and the given single programs) in mode m.
make_folder() {
    local dir=$1 n=$2 mode=$3
    shift 3
    "$GEN" "$dir" "$n" "$@" >/dev/null
    cp sample/WORDDEF.DAT "$dir/"
    sed -i "s/^SW_INFO1_CROSS 1/SW_INFO1_CROSS $mode/" "$dir/ENVDEF1.DAT"
}

# The standard input of a run: the program name, then the answers an analyst
# gives to the dialogues of the real corpora (as ../shared/corpus/sweep.sh
# gives them: a program missing from the table is registered as assembler,
# not analysed; the quote check is answered Y).
input_for() {
    local f=$ROOT/in/$1
    if [ ! -f "$f" ]; then
        { echo "$1"; for _ in $(seq 200); do printf 'A\n-\nN\nY\n'; done; } > "$f"
    fi
    echo "$f"
}

# measure NAME DIR INPUT WARM COMMAND...: one run in DIR with the file INPUT on
# its standard input, after the same run unmeasured when WARM is 1; appends
# "NAME round seconds kilobytes code cpu-seconds" (user and system time: on a
# loaded machine the elapsed time counts the waits for a processor too). The
# runner (bench/run_measured.cpp) times the command alone, to the tenth of a
# millisecond, and both tools alike.
measure() {
    local name=$1 dir=$2 in=$3 warm=$4
    shift 4
    local figures=$ROOT/.figures code=0
    rm -f "$figures"
    # The same run once unmeasured first, on the same processors: the measured
    # one then finds the files it reads, its executable among them, as the
    # last run left them. This machine's memory manager drops cold pages of the
    # file cache from time to time, and a run that finds its code's pages read
    # back in pieces other than before maps another number of them, up to 300
    # KB more or less of a peak of 3.7 MB, most of which is the code.
    if [ "$warm" = 1 ]; then
        (cd "$dir" && "${PIN_USE[@]}" "$RUN" "$LIMIT" "$in" "$figures" "$@" > /dev/null 2>&1) || true
        rm -f "$figures"
    fi
    (cd "$dir" && "${PIN_USE[@]}" "$RUN" "$LIMIT" "$in" "$figures" "$@" > "$ROOT/${name//\//_}.log" 2>&1) || code=$?
    local secs=- kb=- rc=$code cpu=-
    [ -s "$figures" ] && read -r secs kb rc cpu < "$figures"
    [ "$code" = 0 ] || rc=$code
    echo "$name $round $secs $kb $rc $cpu" >> "$RESULTS"
}

# tool NAME TEMPLATE DIR INPUT: the rerun of tvantorx in DIR (a copy of
# TEMPLATE), then its first run into a fresh copy of TEMPLATE; with BASE, the
# same again with BASE (the rerun after BASE's own run unmeasured).
tool() {
    local name=$1 tpl=$2 dir=$3 in=$4 i
    [ -d "$dir" ] || cp -r "$tpl" "$dir"
    for i in "${!SIDES[@]}"; do
        measure "${SIDES[$i]}rerun_$name" "$dir" "$in" 1 "${EXES[$i]}"
        rm -rf "$ROOT/fresh"
        cp -r "$tpl" "$ROOT/fresh"
        measure "${SIDES[$i]}first_$name" "$ROOT/fresh" "$in" 0 "${EXES[$i]}"
    done
}

# tools NAME DIR INPUT: the rerun of tvantorx in DIR, and of BASE.
tools() {
    local i
    for i in "${!SIDES[@]}"; do measure "${SIDES[$i]}$1" "$2" "$3" 1 "${EXES[$i]}"; done
}

# floor NAME DIR: the floor over the folder, after its run unmeasured.
floor() { measure "floor_$1" "$2" /dev/null 1 "$FLOOR"; }

# compiler NAME DIR SOURCES...: cobc over the sources (relative to DIR, whose
# CPY folder holds the members), run unmeasured first in the first round.
compiler() {
    local name=$1 dir=$2
    shift 2
    measure "cobc_$name" "$dir" /dev/null "$([ "$round" = 1 ] && echo 1 || echo 0)" "${COBC[@]}" -I CPY "$@"
}

# The EXEC-free copies of a folder's sources, for cobc, relative to the folder.
checked() { (cd "$1" && printf '%s\n' CHECK/*); }

# Whether the generated application of mode 0 of that size is held against cobc.
held_against_cobc() { [[ " $CROSS_COBC " == *" $1 "* ]]; }

echo "generating the folders in $ROOT ..."
if [ -n "$APP" ]; then
    make_folder "$ROOT/tpl/app" "$APP" 1
    largest=$(cd "$ROOT/tpl/app/SRC" && ls -S | head -1)
    cp -r "$ROOT/tpl/app" "$ROOT/tpl/one"
    sed -i "s/^LIMIT_LEVEL_ANALYSIS .*/LIMIT_LEVEL_ANALYSIS 1/" "$ROOT/tpl/one/ENVDEF1.DAT"
fi
for n in $CROSS; do make_folder "$ROOT/tpl/cross$n" "$n" 0; done
big_names=""
if [ -n "$BIG" ]; then
    # shellcheck disable=SC2086
    make_folder "$ROOT/tpl/big" 1 1 $BIG
    for l in $BIG; do big_names="$big_names BIG$((l / 1000))K"; done
fi
if [ -n "$APP_BIG" ]; then
    make_folder "$ROOT/tpl/appbig" "$APP" 1 "+$APP_BIG"
    app_big_name=BIG$((APP_BIG / 1000))K
    cp -r "$ROOT/tpl/appbig" "$ROOT/tpl/bigone"
    sed -i "s/^LIMIT_LEVEL_ANALYSIS .*/LIMIT_LEVEL_ANALYSIS 1/" "$ROOT/tpl/bigone/ENVDEF1.DAT"
fi
# The real corpora: a mode-1 folder whose runs analyse one program each
# (LIMIT_LEVEL_ANALYSIS 1, as sweep.sh runs them), a mode-0 folder over every
# program, and the EXEC-free copies of their sources and members for cobc.
declare -A corpus_programs
for c in $CORPORA; do
    [ -d "$CORPUS/$c/src" ] || { echo "no corpus $c in $CORPUS" >&2; exit 1; }
    bash "$CORPUS/make-folder.sh" "$c" "$ROOT/tpl/$c-1" 1 >/dev/null
    sed -i 's/^LIMIT_LEVEL_ANALYSIS.*/LIMIT_LEVEL_ANALYSIS 1\r/' "$ROOT/tpl/$c-1/ENVDEF1.DAT"
    bash "$CORPUS/make-folder.sh" "$c" "$ROOT/tpl/$c-0" 0 >/dev/null
    members=""
    [ -d "$CORPUS/$c/cpy" ] && members=$CORPUS/$c/cpy
    "$BLANK" "$CORPUS/$c/src" "$ROOT/check-$c/CHECK" "$members" >/dev/null
    mkdir -p "$ROOT/check-$c/CPY"
    [ -z "$members" ] || "$BLANK" "$members" "$ROOT/check-$c/CPY" "$members" >/dev/null
    corpus_programs[$c]=$(ls "$CORPUS/$c/src")
done
[ -z "$APP" ] || app_lines=$(cat "$ROOT"/tpl/app/CHECK/* | wc -l)
# The folders of the reruns; those of the first runs are copied from tpl/ in each round.
for d in app one big appbig bigone; do [ ! -d "$ROOT/tpl/$d" ] || cp -r "$ROOT/tpl/$d" "$ROOT/$d"; done
# Every file of the application's folder whose status changes after this is one
# that the runs wrote.
touch "$ROOT/app.marker"

for round in $(seq 1 "$ROUNDS"); do
    echo "round $round of $ROUNDS"
    [ "$CPU" != auto ] || choose_processors
    PIN_USE=("${PIN[@]}")
    if [ -n "$APP" ]; then
        tool mode1_app "$ROOT/tpl/app" "$ROOT/app" "$(input_for APTOP)"
        # shellcheck disable=SC2046
        compiler app "$ROOT/app" $(checked "$ROOT/app")
        tools mode1_largest "$ROOT/one" "$(input_for "$largest")"
    fi
    for c in $CORPORA; do
        for p in ${corpus_programs[$c]}; do
            tool "mode1_$c/$p" "$ROOT/tpl/$c-1" "$ROOT/$c-1" "$(input_for "$p")"
            compiler "$c-1/$p" "$ROOT/check-$c" "CHECK/$p"
        done
        # What each of those runs costs before it reads a source: an empty
        # process, and tvantorx ending at its first question (no program named).
        measure "start_empty/$c" "$ROOT/$c-1" /dev/null 1 /bin/true
        measure "start_tool/$c" "$ROOT/$c-1" /dev/null 1 "$EXE"
    done
    PIN_USE=("${PIN1[@]}")
    for c in $CORPORA; do
        tool "mode0_$c" "$ROOT/tpl/$c-0" "$ROOT/$c-0" /dev/null
        floor "$c-0" "$ROOT/$c-0"
        # shellcheck disable=SC2046
        compiler "$c-0" "$ROOT/check-$c" $(checked "$ROOT/check-$c")
    done
    for n in $CROSS; do
        tool "mode0_$n" "$ROOT/tpl/cross$n" "$ROOT/cross$n" /dev/null
        floor "$n" "$ROOT/cross$n"
        if held_against_cobc "$n"; then
            # shellcheck disable=SC2046
            compiler "$n" "$ROOT/cross$n" $(checked "$ROOT/cross$n")
        fi
    done
    PIN_USE=("${PIN[@]}")
    for b in $big_names; do tools "mode1_$b" "$ROOT/big" "$(input_for "$b")"; done
    if [ -n "$APP_BIG" ]; then
        tools mode1_appbig "$ROOT/appbig" "$(input_for APTOP)"
        tools mode1_bigone "$ROOT/bigone" "$(input_for "$app_big_name")"
    fi
done

# Instructions per source line: callgrind's total of a first run of mode 0
# into a fresh copy of the folder (each side), and of the floor there, over the
# lines the floor reads (each source and each member at each COPY, comment
# lines too); "NAME side instructions lines" in instructions.txt.
INSTRUCTIONS=$ROOT/instructions.txt
: > "$INSTRUCTIONS"
instr_folders=()
for c in $CORPORA; do instr_folders+=("$c-0:$ROOT/tpl/$c-0"); done
[ -z "$CROSS" ] || instr_folders+=("${CROSS%% *}:$ROOT/tpl/cross${CROSS%% *}")
callgrind_total() {
    local out=$ROOT/callgrind.out
    rm -f "$out"
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" < /dev/null > /dev/null 2>&1 || true
    awk '/^(summary|totals):/ { print $2; exit }' "$out" 2>/dev/null
}
if [ "$INSTR" != none ] && command -v valgrind >/dev/null && [ ${#instr_folders[@]} -gt 0 ]; then
    echo "instructions counted ..."
    for f in "${instr_folders[@]}"; do
        name=${f%%:*}
        tpl=${f#*:}
        rm -rf "$ROOT/fresh"
        cp -r "$tpl" "$ROOT/fresh"
        lines=$(cd "$ROOT/fresh" && "$FLOOR" | awk '{ print $6 }')
        for i in "${!SIDES[@]}"; do
            rm -rf "$ROOT/fresh"
            cp -r "$tpl" "$ROOT/fresh"
            echo "$name ${SIDES[$i]}tvantorx $(cd "$ROOT/fresh" && callgrind_total "${EXES[$i]}") $lines" >> "$INSTRUCTIONS"
        done
        echo "$name floor $(cd "$ROOT/fresh" && callgrind_total "$FLOOR") $lines" >> "$INSTRUCTIONS"
    done
fi

# The merge of mode 0 timed by probes: its entry and return, and the line after
# the sort of the selected items (the sort starts at the merge's entry, after
# the selection). One first run into a fresh copy and one rerun per size;
# "NAME kind merges merge-seconds sort-seconds run-seconds" in merge.txt. The
# share of the merge is taken of the probed run's own time, not of the rounds'
# median: the probes slow the run that they time. perf records the runner
# (bench_run_measured), which times tvantorx from its spawn to its end as in
# the rounds, with the probes in place; perf's own start and the writing of its
# data stay outside that time. Only the runner is bound to the processor of the
# single-threaded runs: perf, which empties its buffers while the run goes on,
# takes no time of that processor.
MERGES=$ROOT/merge.txt
: > "$MERGES"
probe_group=tvbench$$
drop_probes() { perf probe -q -d "$probe_group:*" >/dev/null 2>&1 || true; }
merge_probes() {
    [ "$MERGE" != none ] && command -v perf >/dev/null || return 1
    local sym line
    sym=$(nm "$EXE" 2>/dev/null | awk '$2 == "T" && $3 ~ /^_ZN4Word14Write_Pgmana10E/ { print $3; exit }')
    [ -n "$sym" ] || return 1
    perf probe -q -x "$EXE" --no-demangle -a "$probe_group:merge=$sym" -a "$probe_group:merge_end=$sym%return" \
        >/dev/null 2>&1 || { drop_probes; return 1; }
    line=$(grep -n 'selected\.Sort(\|Sort_By_Member_And_Line(m\.selected)' "$MERGE_SOURCE" 2>/dev/null | head -1 | cut -d: -f1)
    if [ -n "$line" ]; then
        perf probe -q -x "$EXE" -a "$probe_group:sorted=$(basename "$(dirname "$MERGE_SOURCE")")/$(basename "$MERGE_SOURCE"):$((line + 1))" \
            >/dev/null 2>&1 || true
        # Only a probe inside the merge counts.
        perf probe -l "$probe_group:sorted" 2>/dev/null | grep -q "$sym" || perf probe -q -d "$probe_group:sorted" >/dev/null 2>&1 || true
    fi
    return 0
}
probed() {
    local name=$1 kind=$2 dir=$3 figures=$ROOT/.probed secs=-
    rm -f "$figures"
    (cd "$dir" && perf record -q -o "$ROOT/perf.data" -e "$probe_group:*" \
        "${PIN1[@]}" "$RUN" "$LIMIT" /dev/null "$figures" "$EXE" >/dev/null 2>&1) || true
    [ ! -s "$figures" ] || read -r secs _ < "$figures"
    perf script -i "$ROOT/perf.data" -F time,event 2>/dev/null | awk -v name="$name" -v kind="$kind" -v secs="$secs" '
        { t = $1; sub(":", "", t); e = $2 }
        e ~ /:merge:/ { begin = t; count++ }
        e ~ /:sorted:/ { sort += t - begin }
        e ~ /:merge_end/ { merge += t - begin }
        END { printf "%s %s %d %.4f %.4f %s\n", name, kind, count, merge, sort, secs }' >> "$MERGES"
}
merge_probed=0
if [ -n "$CROSS$CORPORA" ] && merge_probes; then
    trap drop_probes EXIT
    merge_probed=1
    echo "the merge probed ..."
    for n in $CROSS; do
        rm -rf "$ROOT/fresh"
        cp -r "$ROOT/tpl/cross$n" "$ROOT/fresh"
        probed "$n" first "$ROOT/fresh"
        probed "$n" rerun "$ROOT/fresh"
    done
    drop_probes
fi

# What holds the peak of the longest single program.
heap_report=""
if [ "$HEAP" != none ] && [ -n "$BIG" ]; then
    longest=$(for l in $BIG; do echo "$l"; done | sort -n | tail -1)
    lname=BIG$((longest / 1000))K
    echo "the peak of $lname looked at ..."
    (cd "$ROOT/big" && "${PIN[@]}" "$MAPS" "$(input_for "$lname")" "$ROOT/maps.txt" "$EXE" > /dev/null 2>&1) || true
    heap_report=$ROOT/heap.txt
    {
        echo "  resident at the peak by mapping (bench_peak_maps), KB and bytes per line:"
        [ ! -f "$ROOT/maps.txt" ] || cat "$ROOT/maps.txt" |
            awk -v l="$longest" '{ kb = $NF; $NF = ""; printf "    %-44s %9d KB %7.0f B/line\n", $0, kb, kb * 1024 / l }'
        if command -v valgrind >/dev/null; then
            (cd "$ROOT/big" && valgrind --tool=massif --pages-as-heap=yes --depth=60 --detailed-freq=1 \
                --massif-out-file="$ROOT/massif.out" "$EXE" < "$(input_for "$lname")" > /dev/null 2>&1) || true
            echo "  mapped pages by the place that mapped them (valgrind massif --pages-as-heap, $lname):"
            awk -v limit=14 -f bench/massif_holders.awk "$ROOT/massif.out" "$ROOT/massif.out" 2>/dev/null || true
        fi
    } > "$heap_report"
fi

# The result files of the mode-'1' runs written again, as many rounds as the runs.
writes_files=""
if [ -n "$WRITES" ] && [ -n "$APP" ]; then
    read -r writes_files _ writes_bytes _ _ writes_secs _ bare_secs _ made_secs < <("$WRITES" "$ROOT/app" "$ROOT/app.marker" "$ROUNDS") || true
fi

# Medians of the rounds of a name: "seconds kilobytes worst-exit-code
# cpu-seconds runs". A name stands for itself and for every NAME/PART: the
# runs of a round are summed (the peak is their largest).
median() {
    awk -v name="$1" '
        $1 == name || index($1, name "/") == 1 {
            r = $2; secs[r] += $3; cpu[r] += $6; if ($4 > kb[r]) kb[r] = $4; if ($5 > code) code = $5; runs[r]++
        }
        function med(a,   n, k, v, i, j, t) {
            n = 0; for (k in a) v[++n] = a[k]
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
            return n ? v[int((n + 1) / 2)] : "-"
        }
        END {
            if (length(secs) == 0) { print "- - 0 - 0"; exit }
            for (r in runs) nr = runs[r]
            printf "%.4f %d %d %.3f %d\n", med(secs), med(kb), code, med(cpu), nr
        }' "$RESULTS"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0 && a != "-") printf "%.3f", a / b; else print "-" }'; }
mark() { awk -v r="$1" -v t="$2" 'BEGIN { if (r == "-") print " "; else if (r + 0 < t + 0) print " "; else print "!" }'; }

report() {
    local name=$1 what=$2
    read -r secs kb code cpu _ < <(median "$name")
    printf '  %-40s %9s s %9s KB %8s s cpu%s\n' "$what" "$secs" "$kb" "$cpu" "$([ "$code" = 0 ] || echo "  exit code $code")"
}

mark_most() { awk -v r="$1" -v t="$2" 'BEGIN { if (r == "-" || r + 0 <= t + 0) print " "; else print "!" }'; }

# The side's name of a run: "after" (EXE) or "before" (BASE).
side_name() { [ -z "$1" ] && echo "after" || echo "before"; }

# target SIDE WHAT TOOL COBC FLOOR KIND: the table's line for one row: first
# run and rerun against cobc and, for mode 0, against the floor (FLOOR: the
# name of the floor's runs, empty for none). KIND says which targets the row
# is held to: "mode1" (under 0.15 of cobc), "mode0" (first run under 0.15 of
# cobc and at most 2.5 times the floor), empty for none.
target() {
    local side=$1 what=$2 name=$3 cobc=$4 floor=$5 kind=$6
    local tf kf cf ef tr kr cr er tc cc ec tl
    read -r tf kf ef cf _ < <(median "${side}first_$name")
    read -r tr kr er cr _ < <(median "${side}rerun_$name")
    read -r tc _ ec cc _ < <(median "cobc_$cobc")
    tl=-
    [ -z "$floor" ] || read -r tl _ _ _ _ < <(median "floor_$floor")
    local a b c d ma=" " mb=" " md=" "
    a=$(ratio "$tf" "$tc")
    b=$(ratio "$tr" "$tc")
    c=$(ratio "$tf" "$tr")
    d=$(ratio "$tf" "$tl")
    case $kind in
        mode1) ma=$(mark "$a" 0.15); mb=$(mark "$b" 0.15) ;;
        mode0) ma=$(mark "$a" 0.15); md=$(mark_most "$d" 2.5) ;;
    esac
    printf '  %-30s %8s %7s %8s %7s %8s %7s %8s  %6s%s %6s%s %6s  %6s%s %8s%s\n' "$what" "$tf" "($cf)" "$tr" "($cr)" \
        "$tc" "($cc)" "$tl" "$a" "$ma" "$b" "$mb" "$c" "$d" "$md" "$kr" \
        "$([ "$ef$er" = 00 ] || echo "  exit codes $ef/$er")$([ "$ec" = 0 ] || echo "  cobc exit $ec")"
}

echo
if [ "$CPU" = auto ]; then
    bound="bound at each round to the fastest processors of a probe:$CHOSEN (mode 0 and its comparison: the first)"
else
    bound="bound to processors ${CPU:-none}"
fi
echo "medians of $ROUNDS rounds ($MEASURED, $(nproc) cores, runs $bound, load $(cut -d' ' -f1-3 /proc/loadavg), at the start $LOAD_AT_START)"
echo
echo "targets: tvantorx's first run into a fresh copy of the working folder and its rerun, against cobc -fsyntax-only"
echo "over the same sources and, in mode 0, against the floor (bench/floor.cpp) over the same folder; seconds of wall"
echo "time (processor time); ratios of wall time; ! marks a target missed: on both corpora, mode 1 under 0.15 of"
echo "cobc, mode 0's first run under 0.15 of cobc and at most 2.5 times the floor"
for i in "${!SIDES[@]}"; do
    side=${SIDES[$i]}
    [ ${#SIDES[@]} = 1 ] || echo " $(side_name "$side") (${EXES[$i]}):"
    printf '  %-30s %16s %16s %16s %8s  %7s %7s %6s  %7s %10s\n' "" "first run" "rerun" "cobc" "floor" "first/c" "rerun/c" \
        "f/rer" "f/floor" "peak KB"
    [ -z "$APP" ] || target "$side" "application mode 1 ($APP)" mode1_app app "" ""
    for c in $CORPORA; do
        target "$side" "$c mode 1 (each program)" "mode1_$c" "$c-1" "" mode1
        target "$side" "$c mode 0" "mode0_$c" "$c-0" "$c-0" mode0
    done
    for n in $CROSS; do target "$side" "application mode 0 ($n)" "mode0_$n" "$n" "$n" ""; done
done
for c in $CORPORA; do
    read -r _ _ _ _ runs < <(median "first_mode1_$c")
    bad=$(awk -v p="first_mode1_$c/" 'index($1, p) == 1 && $5 != 0 { sub(p, "", $1); print $1 }' "$RESULTS" | sort -u | tr '\n' ' ')
    lines=$(cat "$ROOT/check-$c"/CHECK/* | wc -l)
    echo "  $c: $runs programs, $lines lines, each analysed alone in mode 1 (its sum)${bad:+; not ending with exit 0: $bad}"
    read -r tp _ _ _ _ < <(median "first_mode1_$c")
    read -r tc _ _ _ _ < <(median "cobc_$c-1")
    read -r te _ _ _ _ < <(median "start_empty/$c")
    read -r tt _ _ _ _ < <(median "start_tool/$c")
    awk -v p="$tp" -v c="$tc" -v n="$runs" -v e="$te" -v t="$tt" -v name="$c" 'BEGIN {
        if (n + 0 == 0 || p == "-" || c == "-") exit
        printf "  %s mode 1, a program: first run %.1f ms, cobc %.1f ms (0.15 of it %.1f ms); before any source: an empty process %s ms, tvantorx up to its first question %s ms\n",
            name, 1000 * p / n, 1000 * c / n, 150 * c / n, e == "-" ? "-" : sprintf("%.1f", 1000 * e), t == "-" ? "-" : sprintf("%.1f", 1000 * t)
    }'
done

echo
echo "instructions per source line (callgrind, a first run of mode 0 into a fresh copy of the folder; lines read,"
echo "COPY lines counted at each COPY); targets: at most 0.55 of BASE's on both corpora, on cbsa at most 5,000"
if [ -s "$INSTRUCTIONS" ]; then
    awk '
        { n[$1] = $4; v[$1, $2] = $3; if (!($1 in seen)) { seen[$1] = 1; order[++k] = $1 } }
        function per(x, l) { return (x != "" && l > 0) ? x / l : 0 }
        END {
            for (i = 1; i <= k; i++) {
                f = order[i]; l = n[f]
                corpus = f ~ /-0$/
                a = per(v[f, "tvantorx"], l); b = per(v[f, "base_tvantorx"], l); fl = per(v[f, "floor"], l)
                line = sprintf("  %-12s %9d lines: tvantorx %12s, %7.0f a line", f, l, v[f, "tvantorx"], a)
                if (f == "cbsa-0" && a > 5000) line = line "!"
                if (b > 0) {
                    r = a / b
                    line = line sprintf("; before %12s, %7.0f a line; after / before %.3f%s", v[f, "base_tvantorx"], b, r,
                                        (corpus && r > 0.55) ? "!" : "")
                }
                line = line sprintf("; floor %7.0f a line, tvantorx / floor %.2f", fl, fl > 0 ? a / fl : 0)
                print line
            }
        }' "$INSTRUCTIONS"
else
    echo "  not counted (INSTR=none, or no valgrind: apt-get install valgrind)"
fi

echo
echo "mode 0 per program, and against the first size; targets: at 5,000 and at 15,000 programs within 1.2 times the"
echo "time per program of the first run at 500, and at 15,000 programs a peak under 32 MB; the merge (the program's"
echo "records put into the cross reference, with the selection and its sort in front) timed by probes in one more run of each"
echo "kind, its share of that probed run's own time"
for side in "${SIDES[@]}"; do
    [ ${#SIDES[@]} = 1 ] || echo " $(side_name "$side"):"
    per_first=""
    for n in $CROSS; do
        read -r tf kf _ _ _ < <(median "${side}first_mode0_$n")
        read -r tr _ _ _ _ < <(median "${side}rerun_mode0_$n")
        pf=$(awk -v t="$tf" -v n="$n" 'BEGIN { printf "%.3f", t / n * 1000 }')
        pr=$(awk -v t="$tr" -v n="$n" 'BEGIN { printf "%.3f", t / n * 1000 }')
        [ -n "$per_first" ] || per_first=$pf
        grow=$(ratio "$pf" "$per_first")
        grow_mark=" "
        [ "$n" != 5000 ] && [ "$n" != 15000 ] || grow_mark=$(mark_most "$grow" 1.2)
        peak_mark=" "
        [ "$n" != 15000 ] || peak_mark=$(mark "$kf" 32768)
        size=$(stat -c %s "$ROOT/cross$n/pgmana10.dat" 2>/dev/null || echo 0)
        printf '  %5d programs: first run %s ms per program (%s of the first size)%s, rerun %s ms, peak %s KB%s, pgmana10.dat %s bytes\n' \
            "$n" "$pf" "$grow" "$grow_mark" "$pr" "$kf" "$peak_mark" "$size"
        if [ "$merge_probed" = 1 ] && [ -z "$side" ]; then
            for kind in first rerun; do
                awk -v n="$n" -v kind="$kind" '$1 == n && $2 == kind {
                    t = $6 + 0
                    share = t > 0 ? sprintf("%.1f %%", 100 * $4 / t) : "- %"
                    sort = t > 0 ? sprintf("%.1f %%", 100 * $5 / t) : "- %"
                    run = t > 0 ? sprintf("%.3f ms per program", t / n * 1000) : "not timed"
                    printf "         %s: merge %.3f ms per program, %s of the probed run (%s; of it the sort %.3f ms, %s; %d merges)\n",
                        kind, $4 / n * 1000, share, run, $5 / n * 1000, sort, $3 }' "$MERGES"
            done
        fi
    done
done

if [ -n "$APP" ]; then
    echo
    echo "the generated application ($APP programs, $app_lines lines; largest program $largest):"
    report first_mode1_app "tvantorx mode 1, first run from APTOP"
    report rerun_mode1_app "tvantorx mode 1, rerun from APTOP"
    report cobc_app "cobc -fsyntax-only, same sources"
    report mode1_largest "tvantorx mode 1, $largest alone"
    read -r t1 m1 _ c1 _ < <(median rerun_mode1_app)
    read -r tc _ _ cc _ < <(median cobc_app)
    read -r _ ml _ _ _ < <(median mode1_largest)
    echo "  rerun / cobc: time $(ratio "$t1" "$tc"), cpu $(ratio "$c1" "$cc")"
    if [ -n "$writes_files" ]; then
        printf '  %-40s %9s s   (%s files, %s bytes; in bare system calls %s s)\n' "writing the result files alone" \
            "$writes_secs" "$writes_files" "$writes_bytes" "$bare_secs"
        echo "  writing the result files alone / cobc time: $(ratio "$writes_secs" "$tc"), / mode 1 rerun time: $(ratio "$writes_secs" "$t1")"
        # A first run into a fresh folder makes every file that the rerun writes
        # over: at the least the rerun's time with the writes over in bare calls
        # taken out and the making in bare calls put in.
        printf '  %-40s %9s s   (the floor of a first run: the same files made anew in a fresh folder, bare system calls)\n' \
            "making the result files anew" "$made_secs"
        echo "  least first run / rerun that the file system allows: $(awk -v t="$t1" -v b="$bare_secs" -v m="$made_secs" \
            'BEGIN { if (t > 0) printf "%.3f", (t - b + m) / t; else print "-" }'), making them anew / cobc time: $(ratio "$made_secs" "$tc")"
    fi
    echo "  peak of the whole run / peak of its largest program: $(ratio "$m1" "$ml")"
    if [ -n "$APP_BIG" ]; then
        report mode1_appbig "tvantorx mode 1 from APTOP, + $app_big_name"
        report mode1_bigone "tvantorx mode 1, $app_big_name alone"
        read -r _ mab _ _ _ < <(median mode1_appbig)
        read -r _ mbo _ _ _ < <(median mode1_bigone)
        echo "  peak of the run with $app_big_name / peak of $app_big_name alone: $(ratio "$mab" "$mbo")"
    fi
fi
if [ -n "$big_names" ]; then
    echo
    echo "single programs (mode 1, rerun); targets: the 1,000,000-line program under 400 MB at the peak and no slower"
    echo "than BASE"
    for side in "${SIDES[@]}"; do
        [ ${#SIDES[@]} = 1 ] || echo " $(side_name "$side"):"
        first=""
        for l in $BIG; do
            b=BIG$((l / 1000))K
            report "${side}mode1_$b" "tvantorx mode 1, $b ($l lines)"
            read -r tb mb _ _ _ < <(median "${side}mode1_$b")
            per=$(awk -v t="$tb" -v l="$l" 'BEGIN { printf "%.3g", t / l * 1e6 }')
            bytes=$(awk -v m="$mb" -v l="$l" 'BEGIN { printf "%.0f", m * 1024 / l }')
            line="    $per microseconds per line, $bytes bytes per line at the peak"
            if [ "$l" = 1000000 ]; then
                line="$line, peak $((mb / 1024)) MB$(mark "$mb" 409600)"
                if [ -z "$side" ] && [ -n "$BASE" ]; then
                    read -r tbb _ _ _ _ < <(median "base_mode1_$b")
                    r=$(ratio "$tb" "$tbb")
                    line="$line, time after / before $r$(mark_most "$r" 1)"
                fi
            fi
            echo "$line"
            [ -n "$first" ] || first=$per
        done
        echo "  time per line, longest / shortest: $(ratio "$per" "$first")"
    done
    [ -z "$heap_report" ] || cat "$heap_report"
fi
echo
echo "raw figures: $RESULTS$([ "$merge_probed" = 0 ] || echo ", $MERGES")"
