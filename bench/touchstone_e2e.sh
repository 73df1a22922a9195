#!/bin/sh
# End-to-end timing of one large conversion, as whole processes in one run:
#   floor        reading the same input in 1 MiB pieces and writing the same
#                number of bytes to a temporary file renamed into place
#   cli -j 1     lobeset2s1p on one core
#   cli -j N     lobeset2s1p with a job count of the number of cores: the
#                archive's blocks are computed on all of them
#   stream       the streaming conversion alone (no command line, one thread)
#   document     loading every point into memory, then writing
#   baseline     lobeset2s1p -j 1 on an empty archive: the start-up cost
# on a 10^6-point direct-impedance archive (56 MB) read from the page cache.
# All runs alternate, so that load changes on a shared machine hit all alike;
# each row gives the median wall time, its ratio to the floor's median, the
# CPU time and the peak memory (max RSS).
#
# With SCALING_MAX (10000000, say) a second table follows: lobeset2s1p -j 1
# and -j N on archives of 10^3 points up to SCALING_MAX, in the default
# layout and as CSV, with the CPU time (user+sys, all threads) per point
# beyond the empty archive's run, its median over the repetitions, and the
# peak memory. CPU time, not wall time: on a shared machine the wall time of
# a small archive is mostly waiting, and the start-up it is set against
# is as long as the conversion of 10^5 points.
#
#   bench/touchstone_e2e.sh [BUILD_DIR] [REPETITIONS] [POINTS] [SCALING_MAX]
#
# BUILD_DIR defaults to build/bench (cmake --preset bench && cmake --build
# --preset bench). With COMPARE_BUILD set to another build folder (of an
# earlier commit, say), its lobeset2s1p runs in the same alternation as
# "before -j 1" and "before -j N", so that a change is measured side by side.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/bench}
repetitions=${2:-15}
points=${3:-1000000}
scaling_max=${4:-0}
for program in "$build/tests/support/make_lobeset" "$build/bench/convert_one" "$build/cli/lobeset2s1p"; do
  if [ ! -x "$program" ]; then
    echo "touchstone_e2e: $program is missing; build the bench preset first" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/lobeset-e2e-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"
"$build/tests/support/make_lobeset" --kind 9 --points "$points" "$work/in.lobeset" >/dev/null
"$build/tests/support/make_lobeset" --kind 9 --points 0 "$work/empty/in.lobeset" >/dev/null
"$build/bench/convert_one" stream "$work/in.lobeset" "$work/stream.s1p"
"$build/bench/convert_one" document "$work/in.lobeset" "$work/document.s1p"
if ! cmp -s "$work/stream.s1p" "$work/document.s1p"; then
  echo "touchstone_e2e: the streaming and document outputs differ" >&2
  exit 1
fi
bytes=$(wc -c <"$work/stream.s1p")
cat "$work/in.lobeset" >/dev/null  # into the page cache
"${CC:-cc}" -O2 -o "$work/e2e_floor" "$here/e2e_floor.c"

exec /usr/bin/python3 - "$build" "$work" "$bytes" "$repetitions" "$points" "$scaling_max" <<'PY'
import filecmp, os, statistics, subprocess, sys, time

build, work, output_bytes, repetitions, points, scaling_max = (
    sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]))
convert_one = os.path.join(build, "bench", "convert_one")
floor_program = os.path.join(work, "e2e_floor")
cli = os.path.join(build, "cli", "lobeset2s1p")
cores = os.cpu_count() or 1
archive = os.path.join(work, "in.lobeset")
empty = os.path.join(work, "empty", "in.lobeset")

def cli_run(jobs, archive, folder, *layout):
    os.makedirs(folder, exist_ok=True)
    return [cli, "-q", "-j", str(jobs), "-o", folder, *layout, archive]

runs = {
    "floor": [floor_program, archive, os.path.join(work, "floor.s1p"), output_bytes],
    "cli -j 1": cli_run(1, archive, os.path.join(work, "cli1")),
    f"cli -j {cores}": cli_run(cores, archive, os.path.join(work, "clin")),
    "stream": [convert_one, "stream", archive, os.path.join(work, "stream.s1p")],
    "document": [convert_one, "document", archive, os.path.join(work, "document.s1p")],
    "baseline": cli_run(1, empty, os.path.join(work, "baseline")),
}
compare = os.environ.get("COMPARE_BUILD")
if compare:
    before = os.path.join(compare, "cli", "lobeset2s1p")
    runs["before -j 1"] = [before, *cli_run(1, archive, os.path.join(work, "before1"))[1:]]
    runs[f"before -j {cores}"] = [before, *cli_run(cores, archive, os.path.join(work, "beforen"))[1:]]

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

# The command line writes the streaming path's bytes, with one thread or many.
for name in [name for name in runs if name.startswith(("cli", "before"))]:
    run(runs[name])
    if not filecmp.cmp(os.path.join(runs[name][5], "in.s1p"), os.path.join(work, "stream.s1p"), shallow=False):
        sys.exit(f"touchstone_e2e: {name} wrote other bytes than the streaming path")

results = {name: [] for name in runs}
for _ in range(repetitions):  # interleaved, so that load changes hit all alike
    for name, argv in runs.items():
        results[name].append(run(argv))

floor = statistics.median(t for t, _, _ in results["floor"])
floor_cpu = statistics.median(c for _, _, c in results["floor"])
print(f"{points} points, {os.path.getsize(archive) / 1e6:.1f} MB in, {int(output_bytes) / 1e6:.1f} MB out, "
      f"{repetitions} runs each, {cores} cores; wall time median (min), CPU time (user+sys) median")
for name in runs:
    times = [t for t, _, _ in results[name]]
    median = statistics.median(times)
    cpu = statistics.median(c for _, _, c in results[name])
    rss = max(r for _, r, _ in results[name]) / 1024
    rate = f"{points / median / 1e6:5.1f} Mpoints/s" if name not in ("floor", "baseline") else " " * 15
    print(f"  {name:11s} wall {median:6.4f} s ({min(times):6.4f}) {median / floor:5.2f}x floor | "
          f"CPU {cpu:6.4f} s {cpu / floor_cpu:5.2f}x floor | {rate} | peak RSS {rss:5.1f} MB")

if scaling_max <= 0:
    sys.exit(0)

# Cost that grows only with the work: time per point beyond an empty
# archive's run, and peak memory, from 10^3 points on.
make = os.path.join(build, "tools", "make_lobeset")
layouts = {"default": [], "csv": ["--format", "csv"]}
sizes = []
n = 1000
while n <= scaling_max:
    sizes.append(n)
    n *= 10
print(f"\nscaling: lobeset2s1p, CPU time per point beyond the empty archive's run (median of {repetitions}), peak RSS")
print(f"  {'points':>9s}  {'layout':7s}  {'-j 1 ns/point':>13s}  {'RSS MB':>6s}  {f'-j {cores} ns/point':>13s}  {'RSS MB':>6s}")
for n in sizes:
    folder = os.path.join(work, f"scale{n}")
    os.makedirs(folder)
    source = os.path.join(folder, "in.lobeset")
    subprocess.run([make, "--kind", "9", "--points", str(n), source], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cat", source], check=True, stdout=subprocess.DEVNULL)
    for layout, options in layouts.items():
        argv = {
            "empty": cli_run(1, empty, os.path.join(folder, "empty"), *options),
            "one": cli_run(1, source, os.path.join(folder, "one"), *options),
            "all": cli_run(cores, source, os.path.join(folder, "all"), *options),
        }
        times = {name: [] for name in argv}
        for _ in range(repetitions):
            for name, command in argv.items():
                times[name].append(run(command))
        start_up = statistics.median(c for _, _, c in times["empty"])
        cells = []
        for name in ("one", "all"):
            median = statistics.median(c for _, _, c in times[name])
            cells.append(f"{(median - start_up) / n * 1e9:13.1f}  {max(r for _, r, _ in times[name]) / 1024:6.1f}")
        print(f"  {n:9d}  {layout:7s}  {cells[0]}  {cells[1]}", flush=True)
    subprocess.run(["rm", "-rf", folder], check=True)
PY
