"""A Touchstone reader written elsewhere (scikit-rf) reads our output.

Usage: touchstone_skrf_interop.py <fixture program> <work folder>

The fixture writes a .s1p file and the values it should hold; scikit-rf must
read the file and find the same frequencies, reference resistance and S11, to
the precision written (six decimals of MHz, four of S11).
"""
import math
import os
import sys

import skrf


def main():
    fixture, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    s1p = os.path.join(folder, "interop.s1p")
    expected_path = os.path.join(folder, "interop-expected.txt")
    if os.spawnv(os.P_WAIT, fixture, [fixture, s1p, expected_path]) != 0:
        sys.exit("the fixture failed to write its files")

    with open(expected_path) as f:
        z0 = float(f.readline())
        rows = [line.split() for line in f if line.strip()]
    network = skrf.Network(s1p)

    failures = []
    if network.nports != 1 or len(network.f) != len(rows):
        sys.exit(f"read {network.nports} ports and {len(network.f)} points, expected 1 and {len(rows)}")
    if not all(abs(z - z0) < 1e-12 for z in network.z0[:, 0].real):
        failures.append(f"z0 read as {network.z0[0, 0]}, expected {z0}")
    for i, (hz, re, im) in enumerate(rows):
        hz, re, im = int(hz), float(re), float(im)
        s = network.s[i, 0, 0]
        if abs(network.f[i] - hz) > 0.5 + 1e-9 * hz:
            failures.append(f"point {i}: frequency {network.f[i]} Hz, expected {hz}")
        for name, got, want in (("real", s.real, re), ("imaginary", s.imag, im)):
            want = 0.0 if math.isnan(want) else want
            if abs(got - want) > 0.5e-4 + 1e-12:
                failures.append(f"point {i}: S11 {name} {got}, expected {want}")
    for failure in failures[:20]:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} mismatches")
    print(f"scikit-rf {skrf.__version__} read {len(rows)} points correctly")


if __name__ == "__main__":
    main()
