#!/usr/bin/env bash
# A fuzzing campaign: builds the libFuzzer targets with clang in build-fuzz, then runs each
# named target (all by default) for N minutes, at most FUZZ_JOBS (5) at once. Each grows a corpus
# in build-fuzz/corpus/<target> from its seeds; crash inputs land in fuzz/crashes/<target>/,
# which the fuzz CTest entries replay. Logs: build-fuzz/fuzz-<target>.log.
# Usage: scripts/fuzz.sh [minutes] [target...]    e.g. scripts/fuzz.sh 10 save table
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}; shift || true
targets=("$@")
jobs=${FUZZ_JOBS:-5}
build=$root/build-fuzz

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DVELMORA_FUZZ=ON -DVELMORA_BENCH=OFF >/dev/null
# Every target the build defines, unless some are named.
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < "$build/fuzz/targets.txt"
cmake --build "$build" -j"$(nproc)" --target fuzz_seed_corpora "${targets[@]/#/fuzz_}"

running=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$root/fuzz/crashes/$t"
  ( cd "$build" && "$build/fuzz/fuzz_$t" -max_total_time=$((minutes * 60)) -rss_limit_mb=4096 -timeout=30 \
      -print_final_stats=1 -artifact_prefix="$root/fuzz/crashes/$t/" \
      "$build/corpus/$t" "$build/fuzz/seeds/$t" >"$build/fuzz-$t.log" 2>&1 ) &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true
for t in "${targets[@]}"; do
  echo "== $t: $(grep -E '^stat::number_of_executed_units' "$build/fuzz-$t.log" | awk '{print $2}') executions," \
       "$(find "$root/fuzz/crashes/$t" -type f ! -name '.*' | wc -l) saved crash inputs"
done
