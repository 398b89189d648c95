#!/usr/bin/env bash
# Builds the tool alone (not the tests) and runs it on a fresh copy of the
# sample working folder, in build/sample-run, so that the tables of sample/
# stay as they are. The program is SAMPLE1 (or the one given); the rest of the
# dialogue, the registration of the program that PGMNAME.DAT does not hold, is
# answered from DIALOGUE.TXT.
set -eu
cd "$(dirname "$0")/.."
bash scripts/build.sh tvantorx
rm -rf build/sample-run
cp -r sample build/sample-run
cd build/sample-run
{ printf '%s\n' "${1:-SAMPLE1}"; cat DIALOGUE.TXT; } | TVANTORX_NO_OPEN=1 ../tvantorx
echo "result files in build/sample-run"
