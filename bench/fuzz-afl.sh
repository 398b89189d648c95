#!/usr/bin/env bash
# Coverage-guided fuzzing of the tvantorx executable with AFL++ (Debian package
# afl++), built with afl-g++-fast and AddressSanitizer plus
# UndefinedBehaviorSanitizer into build-afl/. Each target runs the tool in its
# own temporary working folder with the opener off and the console read from a
# file; bench/afl/fuzz_hooks.cpp explains how the case file reaches the tool.
#
#   bash bench/fuzz-afl.sh build                 builds build-afl/tvantorx_fuzz
#   bash bench/fuzz-afl.sh start TARGET [MIN]    fuzzes in the background (one core, MIN minutes, default 30)
#   bash bench/fuzz-afl.sh status                executions, edges and findings of every target
#   bash bench/fuzz-afl.sh stop [TARGET]         ends the fuzzers this script started
#   bash bench/fuzz-afl.sh repro TARGET FILE     runs one case in a scratch copy of the target's folder
#   bash bench/fuzz-afl.sh replay TARGET         runs the corpus and findings again with leak checks
#
# Targets: source (the source member of the analysed program, mode '1'),
# tables (ENVDEF1.DAT, the tables and the console answers).
# The folders live under $TVANTORX_FUZZ_ROOT (default /tmp/tvantorx-fuzz); the
# findings are in ROOT/TARGET/out/default/{crashes,hangs}.
set -eu
cd "$(dirname "$0")/.."
REPO=$PWD
ROOT=${TVANTORX_FUZZ_ROOT:-/tmp/tvantorx-fuzz}
BUILD=$REPO/build-afl
SAN="-fsanitize=address,undefined -fno-sanitize-recover=all"
FLAGS="-O1 -g -fno-omit-frame-pointer $SAN"
TARGETS="source tables"

# Debian's afl-gcc-pass.so refuses a g++ of another point release than the one
# it was built with, although the compiler is the same version. When it does,
# a copy of the AFL++ files is made whose plugin asks a small library of ours
# for the version check instead, and the compiler runs with that library.
make_compiler() {
    local tools=$BUILD/afl-tools
    mkdir -p "$tools"
    printf 'int main(){return 0;}\n' > "$tools/probe.cpp"
    if afl-g++-fast "$tools/probe.cpp" -o "$tools/probe" >/dev/null 2>&1; then
        printf '#!/bin/sh\nexec afl-g++-fast "$@"\n' > "$tools/cxx"
    else
        cp -r /usr/lib/afl/. "$tools/lib/"
        python3 - "$tools/lib/afl-gcc-pass.so" <<'EOF'
import sys
p = sys.argv[1]
b = open(p, 'rb').read()
old = b'plugin_default_version_check\0'
if b.count(old) != 1:
    sys.exit('afl-gcc-pass.so: version check not found')
open(p, 'wb').write(b.replace(old, b'tvfuzz_default_version_check\0'))
EOF
        printf 'extern "C" bool tvfuzz_default_version_check(void*, void*) { return true; }\n' > "$tools/version.cpp"
        g++ -shared -fPIC -O2 "$tools/version.cpp" -o "$tools/libversion.so"
        printf '#!/bin/sh\nAFL_PATH=%s LD_PRELOAD=%s exec afl-g++-fast "$@"\n' "$tools/lib" "$tools/libversion.so" > "$tools/cxx"
    fi
    chmod +x "$tools/cxx"
    "$tools/cxx" "$tools/probe.cpp" -o "$tools/probe" >/dev/null
}

build() {
    command -v afl-fuzz >/dev/null || { echo "afl-fuzz missing: apt-get install afl++" >&2; exit 1; }
    make_compiler
    local cxx=$BUILD/afl-tools/cxx
    cmake -S . -B "$BUILD" -DCMAKE_CXX_COMPILER="$cxx" -DTV_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$SAN" >/dev/null
    cmake --build "$BUILD" -j3 --target tvantorx
    local libs=""
    for layer in control verbs frontend model foundation platform; do libs="$libs $BUILD/libtv_$layer.a"; done
    "$cxx" -std=c++20 $FLAGS -c bench/afl/fuzz_hooks.cpp -o "$BUILD/fuzz_hooks.o"
    "$cxx" $FLAGS -o "$BUILD/tvantorx_fuzz" "$BUILD/CMakeFiles/tvantorx.dir/control/main.cpp.o" \
        "$BUILD/fuzz_hooks.o" $libs -Wl,--wrap=main -Wl,--wrap=exit
    echo "built $BUILD/tvantorx_fuzz ($(git log -1 --format=%h))"
}

# The template working folder, the seeds and the console answers of a target.
prepare() {
    local t=$1 d=$ROOT/$1
    rm -rf "$d/template" "$d/seeds"
    mkdir -p "$d/template" "$d/seeds" "$d/run/w/o/r/k"
    cp -r sample/. "$d/template/"
    rm -f "$d/template/DIALOGUE.TXT"
    cp tests/frontend/fixtures/copy_nest/CPY/* "$d/template/CPY/"
    cp tests/frontend/fixtures/copy_nest/SRC/* "$d/template/SRC/"
    printf 'FUZZPGM,C,Y,,,,fuzz target\r\nPGMA,C,Y,,,,nested COPY members\r\n' >> "$d/template/PGMNAME.DAT"
    printf 'MEM*\n' >> "$d/template/COPYCROSS.DAT"
    # Answers for the registration dialogue of up to four unknown callees.
    local answers="" i
    for i in 1 2 3 4; do answers="${answers}C\nunknown callee\nY\n"; done
    case $t in
    source)
        printf "FUZZPGM\n$answers" > "$d/console"
        cp sample/SRC/* tests/frontend/fixtures/copy_nest/SRC/* bench/afl/seeds/*.cbl "$d/seeds/"
        ;;
    tables)
        printf "SAMPLE1\n$answers" > "$d/console"
        # Every table of the sample in one case; a second case with the JIS
        # dialect, mode '0' and a short reserved-word table.
        { cat sample/ENVDEF1.DAT; for n in 2 3 4 5; do echo "%%$n"; cat "sample/$(table_name $n)"; done
          echo "%%6"; printf "SAMPLE1\n$answers"; } > "$d/seeds/all_tables"
        { sed -e 's/^SW_INFO1_CROSS 1/SW_INFO1_CROSS 0/' -e 's/^FILE_INFO1_IBM_JIS IBM/FILE_INFO1_IBM_JIS JIS/' \
              -e 's/^LIMIT_LENGTH_LITERAL_CROSS_REFERENCE 0/LIMIT_LENGTH_LITERAL_CROSS_REFERENCE 3/' sample/ENVDEF1.DAT
          echo "%%1"; grep -v '^@' sample/WORDDEF.DAT | head -60
          echo "%%5"; printf 'SAMPLE3\n#SAMPLE2\nSAMPLE1\nPGMA\n'; } > "$d/seeds/jis_cross"
        { sed -e 's/^LIMIT_LEVEL_ANALYSIS 2/LIMIT_LEVEL_ANALYSIS 3/' -e 's/^EXEC_INFO1_MODE P/EXEC_INFO1_MODE T/' sample/ENVDEF1.DAT
          echo "%%6"; printf "PGMA\n"; } > "$d/seeds/trace_pgma"
        ;;
    *) echo "unknown target $t (one of: $TARGETS)" >&2; exit 1 ;;
    esac
    # A dictionary of the reserved words helps the mutations build statements.
    grep -av '^@' sample/WORDDEF.DAT | cut -f1 | grep -a '^[A-Z0-9-]*$' | sort -u |
        awk 'length($0) > 1 { printf "w%d=\"%s\"\n", NR, $0 }' > "$d/dict"
}

table_name() {
    case $1 in 2) echo PGMNAME.DAT ;; 3) echo COPYNAME.DAT ;; 4) echo COPYCROSS.DAT ;; 5) echo PGMLIST.DAT ;; esac
}

kind_of() {
    case $1 in source) echo "member:SRC/FUZZPGM" ;; tables) echo tables ;; esac
}

fuzz_env() {
    local d=$ROOT/$1
    export TVANTORX_NO_OPEN=1 LC_ALL=C
    export TVANTORX_FUZZ_CASE=$d/case TVANTORX_FUZZ_TEMPLATE=$d/template
    export TVANTORX_FUZZ_KIND=$(kind_of "$1") TVANTORX_FUZZ_CONSOLE=$d/console
    # Leak checks at every exit would halve the speed; replay checks the corpus for leaks.
    export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:malloc_context_size=0
    export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
}

start() {
    local t=$1 minutes=${2:-30} d=$ROOT/$1
    [ -x "$BUILD/tvantorx_fuzz" ] || build
    prepare "$t"
    mkdir -p "$ROOT/bin"
    cp "$BUILD/tvantorx_fuzz" "$d/tvantorx_fuzz"
    git log -1 --format=%h > "$d/commit"
    fuzz_env "$t"
    export AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1
    # Ends every run with _exit (see fuzz_hooks.cpp); repro and replay do not.
    export TVANTORX_FUZZ_FAST_EXIT=1
    local input=$d/seeds
    # A second start goes on from the corpus the first one found.
    if [ -d "$d/out/default/queue" ]; then input=-; fi
    cd "$d/run/w/o/r/k"
    nohup afl-fuzz -i "$input" -o "$d/out" -f "$d/case" -x "$d/dict" -t 3000 -m none \
        -V $((minutes * 60)) -- "$d/tvantorx_fuzz" > "$d/afl.log" 2>&1 &
    echo $! > "$d/pid"
    echo "started $t (pid $(cat "$d/pid"), $minutes minutes, log $d/afl.log)"
}

status() {
    local t f
    for t in $TARGETS; do
        f=$ROOT/$t/out/default/fuzzer_stats
        [ -f "$f" ] || continue
        awk -v t="$t" -F' *: *' '
            { v[$1] = $2 }
            END { printf "%-9s execs %-9s edges %-7s (%s) crashes %s hangs %s run %ss corpus %s commit %s\n",
                  t, v["execs_done"], v["edges_found"], v["bitmap_cvg"], v["saved_crashes"], v["saved_hangs"],
                  v["run_time"], v["corpus_count"], c }' c="$(cat "$ROOT/$t/commit" 2>/dev/null)" "$f"
    done
}

stop() {
    local t
    for t in ${1:-$TARGETS}; do
        [ -f "$ROOT/$t/pid" ] || continue
        kill "$(cat "$ROOT/$t/pid")" 2>/dev/null || true
        rm -f "$ROOT/$t/pid"
    done
}

repro() {
    local t=$1 file=$2 d=$ROOT/$1
    local scratch
    scratch=$(mktemp -d)
    [ -d "$d/template" ] || prepare "$t"
    local exe=$d/tvantorx_fuzz
    [ -x "$exe" ] || exe=$BUILD/tvantorx_fuzz
    fuzz_env "$t"
    export TVANTORX_FUZZ_CASE=$(readlink -f "$file") ASAN_OPTIONS=detect_leaks=1:symbolize=1
    cd "$scratch"
    set +e
    timeout 20 "$exe"
    echo "exit code $? (working folder $scratch)"
}

# Runs every case of a target's corpus, crashes and hangs once more with leak
# checks on; prints the cases that end with a sanitizer report or a signal.
replay() {
    local t=$1 d=$ROOT/$1 f rc bad=0
    local scratch
    scratch=$(mktemp -d)
    fuzz_env "$t"
    export ASAN_OPTIONS=detect_leaks=1:symbolize=1:exitcode=99
    for f in "$d"/out/default/queue/id:* "$d"/out/default/crashes/id:* "$d"/out/default/hangs/id:*; do
        [ -f "$f" ] || continue
        export TVANTORX_FUZZ_CASE=$f
        # The run empties its working folder first: its error stream goes beside it.
        rc=0
        mkdir -p "$scratch/w"
        (cd "$scratch/w" && timeout 20 "$d/tvantorx_fuzz" > /dev/null 2> "$scratch/err") || rc=$?
        if [ $rc -eq 99 ] || [ $rc -ge 124 ] || grep -q "ERROR: \|runtime error" "$scratch/err"; then
            bad=$((bad + 1))
            echo "== $f exit $rc"
            grep -m3 "ERROR: \|runtime error\|SUMMARY" "$scratch/err"
        fi
    done
    echo "$t: $bad cases with findings"
    rm -rf "$scratch"
}

case ${1:-} in
build) build ;;
start) start "${2:?target}" "${3:-30}" ;;
status) status ;;
stop) stop "${2:-}" ;;
repro) repro "${2:?target}" "${3:?case file}" ;;
replay) replay "${2:?target}" ;;
prepare) prepare "${2:?target}" ;;
*) sed -n '2,20p' "$0"; exit 1 ;;
esac
