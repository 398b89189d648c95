#!/usr/bin/env bash
# Configures build/ and builds the given targets there, or everything (the tool
# and its tests) when none is given. A compiler warning fails the build.
#   bash scripts/build.sh [TARGET ...]
set -eu
cd "$(dirname "$0")/.."
bash scripts/ensure-tools.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_WERROR=ON >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j "$(nproc)" ${targets[@]+"${targets[@]}"}
