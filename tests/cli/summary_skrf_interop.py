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


def skrf_sweep(path):
    """Frequencies in MHz, SWR and reactance of a Touchstone file."""
    touchstone = Touchstone(path)
    f, values = touchstone.get_sparameter_arrays()
    s = values[:, 0, 0]
    gamma = numpy.abs(s)
    return f / 1e6, (1 + gamma) / (1 - gamma), (float(touchstone.resistance) * (1 + s) / (1 - s)).imag


def covered_mhz(mhz, swr, low, high, limit):
    """MHz of [low, high] where the SWR, linear between points, is at most limit."""
    total = 0.0
    for f0, f1, s0, s1 in zip(mhz, mhz[1:], swr, swr[1:]):
        if not (numpy.isfinite(s0) and numpy.isfinite(s1)):
            continue
        if s0 <= limit and s1 <= limit:
            a, b = f0, f1
        elif s0 <= limit:
            a, b = f0, f0 + (f1 - f0) * (limit - s0) / (s1 - s0)
        elif s1 <= limit:
            a, b = f1 - (f1 - f0) * (limit - s1) / (s0 - s1), f1
        else:
            continue
        total += max(0.0, min(b, high) - max(a, low))
    return total


def resonance_near(mhz, swr, x, centre, limit):
    """The X = 0 crossing nearest centre, else the lowest SWR of the run at the limit nearest it."""
    crossings = []
    for i in range(len(x)):
        if x[i] == 0:
            crossings.append(mhz[i])
        elif i + 1 < len(x) and x[i + 1] != 0 and (x[i] < 0) != (x[i + 1] < 0):
            crossings.append(mhz[i] + (mhz[i + 1] - mhz[i]) * x[i] / (x[i] - x[i + 1]))
    if crossings:
        return min(crossings, key=lambda f: abs(f - centre)), "reactance_zero"
    dips, run = [], []
    for i, value in enumerate(list(swr) + [numpy.inf]):
        if value <= limit:
            run.append(i)
        elif run:
            dips.append(mhz[min(run, key=lambda j: swr[j])])
            run = []
    if not dips:
        return None, None
    return min(dips, key=lambda f: abs(f - centre)), "swr_dip"


PLAN = [("wide", 6.0, 7.1), ("40 m", 7.0, 7.2), ("20 m", 14.0, 14.35), ("far", 50.0, 54.0)]
COVERAGE_TOLERANCE_MHZ = 1e-7  # a tenth of a hertz


def check_bands(converter, make_lobeset, folder):
    """Coverage and trim hints of sweeps with one, two and no resonances."""
    plan = os.path.join(folder, "plan.txt")
    with open(plan, "w") as out:
        out.write("# test plan\n" + "".join(f"{name} {low} {high}\n" for name, low, high in PLAN))
    sweeps = {
        "one": ["--points", "200", "--start", "6900000", "--stop", "7400000"],
        "two": ["--points", "300", "--start", "13900000", "--stop", "14500000", "--resonances", "2"],
        "none": ["--points", "150", "--start", "6950000", "--stop", "7250000", "--resonances", "0"],
    }
    out_folder = os.path.join(folder, "bands_s1p")
    checked = 0
    for name, shape in sweeps.items():
        archive = os.path.join(folder, f"{name}.lobeset")
        run(make_lobeset, "--kind", "5", *shape, archive)
        converted = run(converter, "-q", "--touchstone", "ma", "-o", out_folder, archive)
        check(converted.returncode == 0, f"conversion of {name}: {converted.stderr!r}")
        s1p = os.path.join(out_folder, f"{name}.s1p")
        mhz, swr, x = skrf_sweep(s1p)
        for limit in ("2", "1.5"):
            result = run(converter, "--summary=json", "--swr", limit, "--bands", plan, archive, s1p)
            check(result.returncode == 0, f"{name}: --bands summary failed: {result.stderr!r}")
            for entry in json.loads(result.stdout.decode()):
                what = f"{name} ({entry['source']}, SWR {limit})"
                expected = [band for band in PLAN if band[1] < mhz[-1] and band[2] > mhz[0]]
                got = entry["band_coverage"]
                check([b["band"] for b in got] == [band[0] for band in expected], f"{what}: bands {got}")
                for band, (_, low, high) in zip(got, expected):
                    in_low, in_high = max(low, mhz[0]), min(high, mhz[-1])
                    covered = covered_mhz(mhz, swr, in_low, in_high, float(limit))
                    check(abs(band["covered_mhz"] - covered) <= COVERAGE_TOLERANCE_MHZ,
                          f"{what}: {band['band']} covered {band['covered_mhz']} MHz, skrf {covered}")
                    check(band["partly_in_span"] == (low < mhz[0] or high > mhz[-1]),
                          f"{what}: {band['band']} partly in the span: {band['partly_in_span']}")
                    resonance, kind = resonance_near(mhz, swr, x, (low + high) / 2, float(limit))
                    trim = band["trim"]
                    check((trim is None) == (resonance is None), f"{what}: {band['band']} trim {trim}, skrf {resonance}")
                    if trim is not None and resonance is not None:
                        check(trim["resonance_from"] == kind and
                              abs(trim["resonance_mhz"] - resonance) <= CROSSING_TOLERANCE_MHZ,
                              f"{what}: {band['band']} resonance {trim}, skrf {resonance} ({kind})")
                        change = resonance / ((low + high) / 2) - 1
                        check(abs(trim["relative_change"] - change) <= 1e-9,
                              f"{what}: {band['band']} change {trim['relative_change']}, skrf {change}")
                    checked += 1
    text = run(converter, "--summary", "--bands", "iaru1", os.path.join(folder, "one.lobeset")).stdout.decode()
    check("resonance 7.1500 MHz; lengthen by ≈0.7 % to centre it in 40 m\n" in text, f"the trim hint in {text!r}")
    return checked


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

    bands = check_bands(converter, make_lobeset, folder)
    check(bands > 0, "no band was checked")

    help_text = run(converter, "--help").stdout.decode()
    check("--summary <form>" in help_text and "--swr <n>" in help_text, "--help does not list --summary and --swr")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} mismatches")
    print(f"scikit-rf agrees with the summaries of {len(document) - 1} archives and with {bands} band figures")


if __name__ == "__main__":
    main()
