#!/bin/sh
# End-to-end timing of one large conversion, as whole processes in one run:
#   stream    the command line's streaming conversion
#   document  loading every point into memory, then writing
#   floor     reading the same input and writing the same number of bytes
# on a 10^6-point direct-impedance archive (56 MB) read from the page cache.
# Reports Mpoints/s, the ratio to the floor and the peak memory (max RSS) of
# each, next to the baseline of a conversion of an empty archive.
#
#   bench/touchstone_e2e.sh [BUILD_DIR] [REPETITIONS] [POINTS]
#
# BUILD_DIR defaults to build/bench (cmake --preset bench && cmake --build
# --preset bench).
set -eu
build=${1:-build/bench}
repetitions=${2:-15}
points=${3:-1000000}
for program in "$build/tools/make_lobeset" "$build/bench/convert_one"; do
  if [ ! -x "$program" ]; then
    echo "touchstone_e2e: $program is missing; build the bench preset first" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/lobeset-e2e-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/tools/make_lobeset" --kind 9 --points "$points" "$work/in.lobeset" >/dev/null
"$build/tools/make_lobeset" --kind 9 --points 0 "$work/empty.lobeset" >/dev/null
"$build/bench/convert_one" stream "$work/in.lobeset" "$work/stream.s1p"
"$build/bench/convert_one" document "$work/in.lobeset" "$work/document.s1p"
if ! cmp -s "$work/stream.s1p" "$work/document.s1p"; then
  echo "touchstone_e2e: the streaming and document outputs differ" >&2
  exit 1
fi
bytes=$(wc -c <"$work/stream.s1p")
cat "$work/in.lobeset" >/dev/null  # into the page cache

exec /usr/bin/python3 - "$build/bench/convert_one" "$work" "$bytes" "$repetitions" "$points" <<'PY'
import os, statistics, sys, time

program, work, output_bytes, repetitions, points = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
archive = os.path.join(work, "in.lobeset")
runs = {
    "floor": [program, "floor", archive, os.path.join(work, "floor.s1p"), output_bytes],
    "stream": [program, "stream", archive, os.path.join(work, "stream.s1p")],
    "document": [program, "document", archive, os.path.join(work, "document.s1p")],
    "baseline": [program, "stream", os.path.join(work, "empty.lobeset"), os.path.join(work, "empty.s1p")],
}

def run(argv):
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        os.execv(argv[0], argv)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{argv} failed")
    return elapsed, usage.ru_maxrss, usage.ru_utime + usage.ru_stime

results = {name: [] for name in runs}
for _ in range(repetitions):  # interleaved, so that load changes hit all alike
    for name, argv in runs.items():
        results[name].append(run(argv))

floor = statistics.median(t for t, _, _ in results["floor"])
floor_cpu = statistics.median(c for _, _, c in results["floor"])
print(f"{points} points, {os.path.getsize(archive) / 1e6:.1f} MB in, {int(output_bytes) / 1e6:.1f} MB out, "
      f"{repetitions} runs each; wall time median (min), CPU time (user+sys) median")
for name in ("floor", "stream", "document", "baseline"):
    times = [t for t, _, _ in results[name]]
    median = statistics.median(times)
    cpu = statistics.median(c for _, _, c in results[name])
    rss = max(r for _, r, _ in results[name]) / 1024
    rate = f"{points / median / 1e6:5.1f} Mpoints/s" if name in ("stream", "document") else " " * 15
    print(f"  {name:9s} wall {median:6.4f} s ({min(times):6.4f}) {median / floor:5.2f}x floor | "
          f"CPU {cpu:6.4f} s {cpu / floor_cpu:5.2f}x floor | {rate} | peak RSS {rss:5.1f} MB")
PY
