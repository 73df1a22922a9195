"""lobeset2s1p --summary end to end, its figures checked against scikit-rf.

Usage: summary_skrf_interop.py <make_lobeset> <lobeset2s1p> <work folder>

Generated archives (one resonant between two points, one with no reactance
zero, one that cannot be read, and names that are not valid text) are
summarised as text and as JSON. The JSON must parse and name every readable
archive, the failure must be reported as a conversion's would be, and no
file may be written. Then each readable archive is converted at full
precision (magnitude and angle) and scikit-rf reads the file: its minimum
SWR, the frequency of it and the frequencies where the reactance crosses
zero (found here with the same linear interpolation between the two points
around each crossing) must be the summary's.
"""
import json
import os
import shutil
import subprocess
import sys

import numpy
from skrf.io.touchstone import Touchstone

SWR_TOLERANCE = 1e-9  # relative: the file's digits read back to the same doubles, bar rounding in the angle
CROSSING_TOLERANCE_MHZ = 1e-9  # a microhertz
failures = []


def run(program, *arguments):
    return subprocess.run([os.fsencode(program), *map(os.fsencode, arguments)], capture_output=True)


def check(condition, what):
    if not condition:
        failures.append(what)


def skrf_figures(path):
    """Minimum SWR, its frequency and the X = 0 crossings, in MHz."""
    touchstone = Touchstone(path)
    f, values = touchstone.get_sparameter_arrays()
    s = values[:, 0, 0]
    gamma = numpy.abs(s)
    swr = (1 + gamma) / (1 - gamma)
    x = (float(touchstone.resistance) * (1 + s) / (1 - s)).imag
    mhz = f / 1e6
    best = int(numpy.argmin(swr))
    crossings = []
    for i in range(len(x)):
        if x[i] == 0:
            crossings.append(mhz[i])
        elif i + 1 < len(x) and x[i + 1] != 0 and (x[i] < 0) != (x[i + 1] < 0):
            crossings.append(mhz[i] + (mhz[i + 1] - mhz[i]) * x[i] / (x[i] - x[i + 1]))
    return swr[best], mhz[best], crossings


def main():
    make_lobeset, converter, folder = sys.argv[1:4]
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    resonant = os.path.join(folder, "resonant.lobeset")
    flat = os.path.join(folder, "flat.lobeset")
    broken = os.path.join(folder, "broken.lobeset")
    # The resonance at 14 MHz falls between two of the 200 points.
    run(make_lobeset, "--kind", "5", "--points", "200", "--start", "13000000", "--stop", "15000000", resonant)
    run(make_lobeset, "--kind", "2", "--points", "301", "--start", "1000000", "--stop", "150000000", flat)
    run(make_lobeset, "--kind", "5", "--points", "50", "--truncated", broken)
    odd = os.fsdecode(os.path.join(os.fsencode(folder), b'odd "\xff\x1b.lobeset'))
    shutil.copy(resonant, odd)
    before = sorted(os.listdir(folder))
    archives = [resonant, broken, flat, odd]

    text = run(converter, "--summary", *archives)
    check(text.returncode == 1, f"text: exit status {text.returncode}, not 1 for a failed archive")
    err = text.stderr.decode("utf-8", "replace")
    check(err.startswith(f"lobeset2s1p: {broken}: ") and err.count("\n") == 1, f"text: failure lines {err!r}")
    out = text.stdout.decode("utf-8", "replace")
    blocks = out.split("\n\n")
    check(len(blocks) == 3, f"text: {len(blocks)} blocks, not 3:\n{out}")
    check(blocks[0].startswith(resonant + "\n  Analyzer: QZ-16\n  200 points from 13.000 MHz to 15.000 MHz\n"),
          f"text: first block {blocks[0]!r}")
    check("Reactance crosses zero at 14.000 MHz" in blocks[0] and "SWR ≤ 2 from" in blocks[0],
          f"text: first block {blocks[0]!r}")
    check("Reactance does not cross zero" in blocks[1], f"text: second block {blocks[1]!r}")
    quoted = f"'{folder}/odd \"'$'\\377\\033''.lobeset'\n"
    check(blocks[2].startswith(quoted), f"text: an unprintable name as {blocks[2][:len(quoted)]!r}")

    result = run(converter, "--summary=json", "--swr", "1.5", *archives)
    check(result.returncode == 1, f"json: exit status {result.returncode}")
    try:
        document = json.loads(result.stdout.decode("utf-8"))  # strict: invalid UTF-8 fails here
    except ValueError as error:
        sys.exit(f"json: not a JSON document ({error}): {result.stdout!r}")
    check([entry["archive"] for entry in document] == [resonant, flat, odd.replace("\udcff", "\ufffd")],
          f"json: archives {[entry['archive'] for entry in document]}")
    for entry in document:
        check(entry["swr_limit"] == 1.5 and all(b["high_mhz"] - b["low_mhz"] == b["width_mhz"] for b in entry["bands"]),
              f"json: bands {entry['bands']} at {entry['swr_limit']}")
        check(all(d["swr"] <= 1.5 for d in entry["swr_dips"]), f"json: dips {entry['swr_dips']} above the limit")
    check(len(document[0]["reactance_zeros_mhz"]) == 1 and document[1]["reactance_zeros_mhz"] == [],
          f"json: zeros {[entry['reactance_zeros_mhz'] for entry in document]}")
    check(sorted(os.listdir(folder)) == before, "a summary wrote files")

    for archive, entry in zip([resonant, flat], document):
        out_folder = os.path.join(folder, "s1p")
        converted = run(converter, "-q", "--touchstone", "ma", "-o", out_folder, archive)
        check(converted.returncode == 0, f"conversion of {archive}: {converted.stderr!r}")
        swr, at, crossings = skrf_figures(os.path.join(out_folder, os.path.basename(archive)[:-8] + ".s1p"))
        name = os.path.basename(archive)
        check(abs(swr - entry["minimum_swr"]) <= SWR_TOLERANCE * swr, f"{name}: SWR {entry['minimum_swr']}, skrf {swr}")
        check(at == entry["minimum_swr_mhz"], f"{name}: minimum at {entry['minimum_swr_mhz']}, skrf {at}")
        zeros = entry["reactance_zeros_mhz"]
        check(len(zeros) == len(crossings) and all(abs(a - b) <= CROSSING_TOLERANCE_MHZ for a, b in zip(zeros, crossings)),
              f"{name}: zeros {zeros}, skrf {crossings}")

    help_text = run(converter, "--help").stdout.decode()
    check("--summary <form>" in help_text and "--swr <n>" in help_text, "--help does not list --summary and --swr")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} mismatches")
    print(f"scikit-rf agrees with the summaries of {len(document) - 1} archives")


if __name__ == "__main__":
    main()
