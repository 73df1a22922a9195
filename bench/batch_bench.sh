#!/usr/bin/env bash
# Batch throughput of lobeset2s1p in archives per second, with -j 1 and -j 2,
# against the floor: reading every archive and writing a file of the same
# size the same way (temporary file, rename) without converting anything.
#
#   bench/batch_bench.sh BUILD_DIR [ARCHIVES] [POINTS] [RUNS]
#
# BUILD_DIR is a release build (make_lobeset and lobeset2s1p). Defaults:
# 10000 archives of 1000 points, 3 rounds of alternating runs, each ratio to
# the floor taken within its round and the median reported. The archives are
# thirteen generated sweeps, one per instrument kind, copied round-robin.
# With COMPARE_BUILD set to another build folder, its lobeset2s1p -j 1 runs
# in the same rounds.
set -euo pipefail

build=$(cd "${1:?usage: batch_bench.sh BUILD_DIR [ARCHIVES] [POINTS] [RUNS]}" && pwd)
archives=${2:-10000}
points=${3:-1000}
runs=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/lobeset-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/seeds" "$work/in"
for kind in $(seq 0 12); do
  "$build/tests/support/make_lobeset" --kind "$kind" --points "$points" --start 1000000 --stop 30000000 \
    "$work/seeds/$kind.lobeset"
done
python3 - "$work" "$archives" <<'PY'
import shutil, sys
work, count = sys.argv[1], int(sys.argv[2])
for i in range(count):
    shutil.copyfile(f"{work}/seeds/{i % 13}.lobeset", f"{work}/in/sweep{i:06d}.lobeset")
PY
"${CXX:-c++}" -O2 -std=c++20 -o "$work/batch_floor" "$here/batch_floor.cpp"
cat "$work"/in/* >/dev/null  # every run starts with the archives cached

now() { date +%s.%N; }

# One timed run of each, alternating, $runs times: load changes on a shared
# machine hit all alike. Ratios are taken per round, then their median.
convert() {  # BUILD JOBS OUTPUT -> seconds
  local start end
  rm -rf "$3" && mkdir "$3"
  start=$(now)
  "$1/cli/lobeset2s1p" -q -j "$2" -o "$3" "$work/in"
  end=$(now)
  python3 -c "import sys; print(float(sys.argv[2]) - float(sys.argv[1]))" "$start" "$end"
}
floor_run() {
  rm -rf "$work/floor" && mkdir "$work/floor"
  python3 -c "import sys; print(int(sys.argv[1]) / float(sys.argv[2]))" "$archives" "$("$work/batch_floor" "$work/in" "$work/out1" "$work/floor")"
}

convert "$build" 1 "$work/out1" >/dev/null  # the floor's reference sizes
rounds=()
for _ in $(seq "$runs"); do
  f=$(floor_run)
  j1=$(convert "$build" 1 "$work/out1")
  j2=$(convert "$build" 2 "$work/out2")
  b1=-
  [[ -n "${COMPARE_BUILD:-}" ]] && b1=$(convert "$COMPARE_BUILD" 1 "$work/before1")
  rounds+=("$f $j1 $j2 $b1")
done
cmp -s <(cd "$work/out1" && cat -- *) <(cd "$work/out2" && cat -- *) || { echo "-j 2 output differs from -j 1" >&2; exit 1; }

echo "archives: $archives of $points points, $runs alternating runs, $(nproc) cores; median seconds per batch"
printf '%s\n' "${rounds[@]}" | python3 -c '
import statistics, sys
archives = int(sys.argv[1])
rows = [line.split() for line in sys.stdin]
floor = [float(r[0]) for r in rows]
def report(name, seconds):
    median = statistics.median(seconds)
    ratio = statistics.median(s / f for s, f in zip(seconds, floor))
    print(f"{name:29s} {median:7.3f} s  {archives / median:7.0f} archives/s  {ratio:5.2f}x floor")
report("floor (read, write, rename)", floor)
report("lobeset2s1p -j 1", [float(r[1]) for r in rows])
report("lobeset2s1p -j 2", [float(r[2]) for r in rows])
if rows[0][3] != "-":
    report("COMPARE_BUILD -j 1", [float(r[3]) for r in rows])
' "$archives"
