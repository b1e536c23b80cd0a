#!/usr/bin/env bash
# Builds TROX three times (optimised, with the address and undefined-behaviour sanitizers, and
# optimised with clang) and runs every test in each build (the seeded random key sessions among
# them), then builds the fuzz targets with clang and runs each for a fixed count of executions.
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

# The same sources with clang (the Python module is built with GCC only).
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROX_PYTHON=OFF \
  >/dev/null
cmake --build build-clang -j"$jobs"
ctest --test-dir build-clang --output-on-failure -j"$jobs"

# The install rules and the Debian package, run from a scratch root.
bash scripts/package_test.sh build

# The fuzz targets (clang), each for a fixed count of executions.
bash scripts/fuzz.sh
