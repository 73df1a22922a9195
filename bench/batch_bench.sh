#!/usr/bin/env bash
# Batch throughput of lobeset2s1p in archives per second, with -j 1 and -j 2,
# against the floor: reading every archive and writing a file of the same
# size the same way (temporary file, rename) without converting anything.
#
#   bench/batch_bench.sh BUILD_DIR [ARCHIVES] [POINTS] [RUNS]
#
# BUILD_DIR is a release build (make_lobeset and lobeset2s1p). Defaults:
# 10000 archives of 1000 points, best of 3 runs each. The archives are
# thirteen generated sweeps, one per instrument kind, copied round-robin.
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
  "$build/tools/make_lobeset" --kind "$kind" --points "$points" --start 1000000 --stop 30000000 \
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
rate() { python3 -c "import sys; print(round(int(sys.argv[1]) / (float(sys.argv[3]) - float(sys.argv[2]))))" "$@"; }

# Best of $runs: the least disturbed run shows what the program costs.
best_convert() {
  local jobs=$1 best=0 start end r
  for _ in $(seq "$runs"); do
    rm -rf "$work/out$jobs" && mkdir "$work/out$jobs"
    start=$(now)
    "$build/cli/lobeset2s1p" -q -j "$jobs" -o "$work/out$jobs" "$work/in"
    end=$(now)
    r=$(rate "$archives" "$start" "$end")
    ((r > best)) && best=$r
  done
  echo "$best"
}
best_floor() {
  local best=0 r
  for _ in $(seq "$runs"); do
    rm -rf "$work/floor" && mkdir "$work/floor"
    r=$("$work/batch_floor" "$work/in" "$work/out1" "$work/floor")
    ((r > best)) && best=$r
  done
  echo "$best"
}

j1=$(best_convert 1)
j2=$(best_convert 2)
cmp -s <(cd "$work/out1" && cat -- *) <(cd "$work/out2" && cat -- *) || { echo "-j 2 output differs from -j 1" >&2; exit 1; }
floor=$(best_floor)

echo "archives: $archives of $points points, best of $runs runs, $(nproc) cores"
echo "floor (read + write same size): $floor archives/s"
echo "lobeset2s1p -j 1:               $j1 archives/s ($(python3 -c "print(f'{$floor / $j1:.2f}')")x floor)"
echo "lobeset2s1p -j 2:               $j2 archives/s ($(python3 -c "print(f'{$j2 / $j1:.2f}')")x -j 1)"
