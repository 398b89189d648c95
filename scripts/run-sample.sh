#!/usr/bin/env bash
# Builds the tool and runs it on the sample working folder, naming the program
# SAMPLE1 on standard input. The result files are written into sample/.
set -eu
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd sample
printf '%s\n' "${1:-SAMPLE1}" | TVANTORX_NO_OPEN=1 ../build/tvantorx
