#!/usr/bin/env bash
# Builds the tool and its tests a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs every test there;
# any sanitizer report ends the test that met it with a failure, and a compiler
# warning fails the build.
set -eu
cd "$(dirname "$0")/.."
bash scripts/ensure-tools.sh
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTV_WERROR=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitize -j "$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" --timeout 900
