#!/usr/bin/env bash
# Builds TROX twice (optimised, and with the address and undefined-behaviour
# sanitizers) and runs every test in both builds (the seeded random key sessions among them),
# then builds the fuzz targets with clang and runs each for a fixed count of executions.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTROX_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The install rules and the Debian package, run from a scratch root.
bash scripts/package_test.sh build

# The fuzz targets (clang), each for a fixed count of executions.
bash scripts/fuzz.sh
