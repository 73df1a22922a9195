"""Feed lines taken out and put in, checked against scikit-rf's line model.

Usage: feed_line_skrf_interop.py <make_lobeset> <lobeset2s1p> <work folder>

lobeset2s1p writes one generated sweep as measured (Z at full precision),
with a preset cable removed (S, RI) and with a lossy line of its own values
added (Z, MA). scikit-rf builds each line from the figures the file's
metadata names (skrf.media.DefinedGammaZ0, its propagation constant from
the loss in dB per 100 m scaled with the root of the frequency), cascades it
onto the measured sweep (added) or de-embeds it with the line's inverse
(removed), and the files must hold the same impedances.
"""
import math
import os
import re
import subprocess
import sys

import numpy
import skrf
from skrf.io.touchstone import Touchstone

SPEED_OF_LIGHT = 299792458.0
TOLERANCE = 1e-9  # relative, on the impedance
LINE_COMMENT = re.compile(
    r"Feed line (removed|added): (?:[^,]+, )?([0-9.e+-]+) m, VF ([0-9.e+-]+), Z0 ([0-9.e+-]+) Ohm, "
    r"(?:lossless|([0-9.e+-]+) dB/100 m at ([0-9.e+-]+) MHz)")


def impedances(path):
    """Frequencies (Hz), Z per point (ohms) and comments of an S or Z file."""
    touchstone = Touchstone(path)
    f, values = touchstone.get_sparameter_arrays()
    reference = float(touchstone.resistance)
    v = values[:, 0, 0]
    if touchstone.get_format().split()[1] == "z":
        return f, v * reference, touchstone.get_comments()
    return f, reference * (1 + v) / (1 - v), touchstone.get_comments()


def line_of(comments):
    """The line the metadata names: direction, length, VF, Z0, dB/100 m, Hz."""
    match = LINE_COMMENT.search(comments)
    if not match:
        sys.exit(f"no feed line in the comments: {comments!r}")
    direction, length, vf, z0, loss, mhz = match.groups()
    return (direction, float(length), float(vf), float(z0), float(loss or 0), float(mhz or 1) * 1e6)


def through_skrf_line(f, measured, line):
    direction, length, vf, z0, loss_db, loss_hz = line
    frequency = skrf.Frequency.from_f(f, unit="hz")
    alpha = loss_db / 100 * math.log(10) / 20 * numpy.sqrt(f / loss_hz)
    beta = 2 * math.pi * f / (vf * SPEED_OF_LIGHT)
    media = skrf.media.DefinedGammaZ0(frequency=frequency, z0=z0, Z0=z0, gamma=alpha + 1j * beta)
    two_port = media.line(length, unit="m")
    load = skrf.Network(frequency=frequency, s=((measured - z0) / (measured + z0)).reshape(-1, 1, 1), z0=z0)
    network = two_port.inv ** load if direction == "removed" else two_port ** load
    s = network.s[:, 0, 0]
    # (skrf's own s-to-z needs numpy.complex, which Debian 12's numpy lacks.)
    return z0 * (1 + s) / (1 - s)


def run(program, *arguments):
    completed = subprocess.run([program, *arguments], capture_output=True, text=True)
    if completed.returncode != 0:
        sys.exit(f"{program} {' '.join(arguments)} failed: {completed.stderr}")


def main():
    make_lobeset, converter, folder = sys.argv[1:4]
    os.makedirs(folder, exist_ok=True)
    archive = os.path.join(folder, "sweep.lobeset")
    run(make_lobeset, "--kind", "2", "--points", "301", "--start", "1000000", "--stop", "150000000", archive)
    run(converter, "-q", "--parameter", "z", "-o", os.path.join(folder, "measured"), archive)
    f, measured, _ = impedances(os.path.join(folder, "measured", "sweep.s1p"))

    cases = {
        "removed": ["--remove-line", "rg-58:12.5"],
        "added": ["--add-line", "7.3,0.91,450,1.1@14.2", "--parameter", "z", "--touchstone", "ma"],
    }
    failures = []
    for name, options in cases.items():
        run(converter, "-q", "--metadata", *options, "-o", os.path.join(folder, name), archive)
        got_f, got, comments = impedances(os.path.join(folder, name, "sweep.s1p"))
        line = line_of(comments)
        if line[0] != name:
            failures.append(f"{name}: the metadata says the line was {line[0]}")
        if not numpy.array_equal(got_f, f):
            failures.append(f"{name}: other frequencies than the measured file's")
            continue
        want = through_skrf_line(f, measured, line)
        for i in range(len(f)):
            if abs(got[i] - want[i]) > TOLERANCE * max(1.0, abs(want[i])):
                failures.append(f"{name} point {i} ({f[i]} Hz): Z {got[i]}, scikit-rf {want[i]}")
        if numpy.allclose(got, measured, rtol=1e-3):
            failures.append(f"{name}: the line changed nothing")

    for failure in failures[:20]:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} mismatches")
    print(f"scikit-rf {skrf.__version__} agrees with the removed and the added line on {len(f)} points")


if __name__ == "__main__":
    main()
