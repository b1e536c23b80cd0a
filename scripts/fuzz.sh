#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz) and runs each of them.
#   bash scripts/fuzz.sh            # short: a fixed count of executions per target (test.sh)
#   bash scripts/fuzz.sh 3600       # long: about that many seconds per target, the corpus kept
#   bash scripts/fuzz.sh 600 trx_reader model_run   # only these targets
# A finding stops the run and leaves its input as build-fuzz/fuzz/crash-* (or leak-, timeout-);
# replay one with build-fuzz/fuzz/<target>_fuzz <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

seconds=${1:-0}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(trx_reader json_model message_file block_library picture_file
                                     command_language key_script number_text model_run)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROX_FUZZ=ON -DTROX_PYTHON=OFF \
  >/dev/null
cmake --build build-fuzz --target fuzz -j"$(nproc)"

fuzzDir=build-fuzz/fuzz
# Executions of the short run, per target: together about a minute on one core.
declare -A shortRuns=([trx_reader]=200000 [json_model]=50000 [message_file]=20000
                      [block_library]=20000 [picture_file]=3000 [command_language]=30000
                      [key_script]=200000 [number_text]=300000 [model_run]=5000)
for target in "${targets[@]}"; do
  if [ "$seconds" -gt 0 ]; then
    corpus=$fuzzDir/corpus/$target  # kept between long runs
    limits=(-max_total_time="$seconds")
  else
    corpus=$fuzzDir/work/$target  # a short run starts from the seeds alone, the same each time
    rm -rf "$corpus"
    limits=(-runs="${shortRuns[$target]}" -seed=1)
  fi
  mkdir -p "$corpus"
  log=$fuzzDir/$target.log
  status=0
  (cd "$fuzzDir" && "./${target}_fuzz" "${limits[@]}" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "${corpus#"$fuzzDir"/}" "seeds/$target") >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz $target: ${runs:-?} executions (${limits[*]})"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "fuzz $target: a finding, input kept in $fuzzDir (log $log)"
    exit 1
  fi
done
