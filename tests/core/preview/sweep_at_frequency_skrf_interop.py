"""Sweeps read between their points, and their differences, by scikit-rf.

Usage: sweep_at_frequency_skrf_interop.py <sweep_at_frequency_skrf_fixture> <work folder>

The fixture writes two sweeps (their frequencies, S11 and reference) on
different grids, what the preview reads of each at a table of frequencies
and the second's difference from the first in SWR, return loss and |Z|.
scikit-rf builds a one-port network of each sweep and interpolates it
(Network.interpolate: S linearly in real and imaginary parts), and:

- a sweep is read exactly where its span holds the frequency, its ends
  included, and nowhere else;
- R, X, SWR and return loss read there equal scikit-rf's z, s_vswr and
  -s_db within TOLERANCE (relative, or absolute near zero);
- the differences are at the frequencies of both sweeps inside both spans,
  each once, in ascending order, and equal scikit-rf's within TOLERANCE.
"""
import json
import math
import os
import subprocess
import sys

import numpy

if not hasattr(numpy, "complex"):
    numpy.complex = complex

import skrf  # noqa: E402

TOLERANCE = 1e-9


def network(sweep):
    frequency = skrf.Frequency.from_f(numpy.array(sweep["mhz"]) * 1e6, unit="hz")
    s = numpy.array(sweep["re"]) + 1j * numpy.array(sweep["im"])
    return skrf.Network(frequency=frequency, s=s, z0=sweep["z0"])


def at(net, mhz):
    return net.interpolate(skrf.Frequency.from_f(numpy.atleast_1d(mhz) * 1e6, unit="hz"), kind="linear")


def close(got, want):
    return got is not None and math.isclose(got, want, rel_tol=TOLERANCE, abs_tol=TOLERANCE)


def main():
    fixture, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "readings.json")
    completed = subprocess.run([fixture, path], capture_output=True, text=True)
    if completed.returncode != 0:
        sys.exit(f"the fixture failed: {completed.stderr}")
    with open(path) as file:
        data = json.load(file)

    failures = []
    sweeps = {name: (data[name], network(data[name])) for name in ("a", "b")}
    read = 0
    for reading in data["readings"]:
        mhz = reading["mhz"]
        for name, (sweep, net) in sweeps.items():
            got = reading[name]
            inside = min(sweep["mhz"]) <= mhz <= max(sweep["mhz"])
            if not inside:
                if got is not None:
                    failures.append(f"{name} at {mhz} MHz: read beyond its span")
                continue
            if got is None:
                failures.append(f"{name} at {mhz} MHz: not read inside its span")
                continue
            there = at(net, mhz)
            z = there.z[0, 0, 0]
            want = {"R": z.real, "X": z.imag, "swr": there.s_vswr[0, 0, 0], "rl": -there.s_db[0, 0, 0]}
            for key, value in want.items():
                if not close(got[key], value):
                    failures.append(f"{name} at {mhz} MHz: {key} {got[key]}, scikit-rf {value}")
            read += 1

    (a, net_a), (b, net_b) = sweeps["a"], sweeps["b"]
    low, high = max(min(a["mhz"]), min(b["mhz"])), min(max(a["mhz"]), max(b["mhz"]))
    common = sorted({f for f in a["mhz"] + b["mhz"] if low <= f <= high})
    on_a, on_b = at(net_a, numpy.array(common)), at(net_b, numpy.array(common))
    wanted = {
        "swr": on_b.s_vswr[:, 0, 0] - on_a.s_vswr[:, 0, 0],
        "rl": on_a.s_db[:, 0, 0] - on_b.s_db[:, 0, 0],
        "z": numpy.abs(on_b.z[:, 0, 0]) - numpy.abs(on_a.z[:, 0, 0]),
    }
    for key, want in wanted.items():
        got = data["differences"][key]
        if got["mhz"] != common:
            failures.append(f"difference in {key}: at {got['mhz']}, not at {common}")
            continue
        for f, value, expected in zip(common, got["value"], want):
            if not close(value, expected):
                failures.append(f"difference in {key} at {f} MHz: {value}, scikit-rf {expected}")

    for failure in failures[:30]:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} mismatches")
    print(f"scikit-rf {skrf.__version__} agrees on {read} readings and {len(common)} frequencies of 3 differences")


if __name__ == "__main__":
    main()
