"""Our Touchstone reader beside scikit-rf's, on the same files.

Usage: touchstone_reader_skrf_interop.py <fixture program> <work folder>

The fixture writes one-port files with our writer and made-up two-port files
(with a noise section), and beside each what our reader made of it. For every
file, scikit-rf's Network must find the same frequencies and the same S11:
both parse the same decimal text, so only the arithmetic of MA and DB differs
(1e-12).
"""
import os
import sys

import skrf

TOLERANCE = 1e-12


def main():
    fixture, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    if os.spawnv(os.P_WAIT, fixture, [fixture, folder]) != 0:
        sys.exit("the fixture failed to write its files")

    failures = []
    names = sorted(name for name in os.listdir(folder) if name.endswith((".s1p", ".s2p")))
    if len(names) != 10:
        failures.append(f"expected 10 Touchstone files, found {names}")
    for name in names:
        path = os.path.join(folder, name)
        network = skrf.Network(path)
        with open(path + ".ours") as f:
            ours = [tuple(float(v) for v in line.split()) for line in f if line.strip()]
        if len(ours) != len(network.f):
            failures.append(f"{name}: we read {len(ours)} points, scikit-rf {len(network.f)}")
            continue
        for i, (hz, re, im) in enumerate(ours):
            theirs = network.s[i, 0, 0]
            if abs(hz - network.f[i]) > 1e-9 * max(1.0, hz):
                failures.append(f"{name} point {i}: {hz} Hz, scikit-rf {network.f[i]}")
            if abs(complex(re, im) - theirs) > TOLERANCE:
                failures.append(f"{name} point {i}: S11 {complex(re, im)}, scikit-rf {theirs}")

    for failure in failures[:20]:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} mismatches")
    print(f"scikit-rf {skrf.__version__} read the same S11 as ours from {len(names)} files")


if __name__ == "__main__":
    main()
