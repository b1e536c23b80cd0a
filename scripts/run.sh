#!/usr/bin/env bash
# Builds TROX and runs it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/src/app/trox ]; then
  exec build/src/app/trox "$@"
fi
echo "The screens are not built yet: running trox-batch on the shipped example model."
exec build/src/batch/trox-batch simulate examples/feedback.json --points 11
