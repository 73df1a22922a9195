"""What the impedance views plot, against scikit-rf.

Usage: impedance_views_skrf_interop.py <impedance_views_skrf_fixture> <work folder>

The fixture writes points all round the Smith chart as S11 against their
reference, and for each what the views plot: R and X, |Z| and its phase in
degrees, and Q. scikit-rf builds a one-port network of the S11 and gives
Network.z, z_mag and z_deg; Q is |Im z| / Re z of its z. Each must agree
within TOLERANCE (relative, or absolute near zero).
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


def close(got, want):
    return got is not None and math.isclose(got, want, rel_tol=TOLERANCE, abs_tol=TOLERANCE)


def main():
    fixture, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "views.json")
    completed = subprocess.run([fixture, path], capture_output=True, text=True)
    if completed.returncode != 0:
        sys.exit(f"the fixture failed: {completed.stderr}")
    with open(path) as file:
        data = json.load(file)

    frequency = skrf.Frequency.from_f(numpy.array(data["mhz"]) * 1e6, unit="hz")
    s = numpy.array(data["re"]) + 1j * numpy.array(data["im"])
    net = skrf.Network(frequency=frequency, s=s, z0=data["z0"])
    z, z_mag, z_deg = net.z[:, 0, 0], net.z_mag[:, 0, 0], net.z_deg[:, 0, 0]

    failures = []
    for i, mhz in enumerate(data["mhz"]):
        want = {
            "R": (data["rx"][i][0], z[i].real),
            "X": (data["rx"][i][1], z[i].imag),
            "|Z|": (data["polar"][i][0], z_mag[i]),
            "phase": (data["polar"][i][1], z_deg[i]),
            "Q": (data["q"][i], abs(z[i].imag) / z[i].real),
        }
        for name, (got, expected) in want.items():
            if not close(got, expected):
                failures.append(f"{name} at {mhz} MHz: {got}, scikit-rf {expected}")

    for failure in failures[:30]:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} mismatches")
    print(f"scikit-rf {skrf.__version__} agrees on the views of {len(data['mhz'])} points")


if __name__ == "__main__":
    main()
