#!/usr/bin/env bash
# Builds the libFuzzer targets with clang ("fuzz" preset) and runs each for a
# bounded time with the memory and time limits below. Fails when any target
# finds a crash, leak, timeout or memory-limit hit; the input is kept under
# build/fuzz/artifacts/<target>/ and belongs in fuzz/regressions/<target>/
# once the fault is fixed.
#
#   tools/run-fuzzers.sh [SECONDS_PER_TARGET]     (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
targets=(fuzz_sweep_archive fuzz_archive_streaming fuzz_number_text fuzz_touchstone fuzz_sweep_text fuzz_touchstone_reader)
build=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "${FUZZ_BUILD_JOBS:-2}"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  log=$build/logs/$target.log
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  echo "== $target: ${seconds}s"
  # New inputs go into the first folder; seeds and regressions are only read.
  if timeout $((seconds + 120)) "$build/fuzz/$target" \
      -rss_limit_mb=512 -timeout=5 -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/" \
      "$corpus" "$build/fuzz/seeds/$target" "fuzz/regressions/$target" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "$log" || true
  else
    echo "$target FAILED; see $log and $artifacts/"
    tail -n 40 "$log"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found failures in: ${failed[*]}"
  exit 1
fi
echo "fuzzing: no failure"
