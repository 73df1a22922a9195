"""Every output layout read by scikit-rf (and the CSV by Python's csv module).

Usage: sweep_formats_skrf_interop.py <fixture program> <work folder>

Each Touchstone layout must give the frequencies and S11 of the sweep at full
precision (scikit-rf's Network reads S files only; a Z file is read with its
Touchstone parser and denormalised by the file's R), and agree with the default RI file to the four decimals that file
writes; the metadata file must still read, with its comment lines exposed;
the CSV must hold per point the frequency, SWR, return loss, R, X, |Z| and
S11.
"""
import csv
import math
import os
import sys

import skrf
from skrf.io.touchstone import Touchstone

FULL = 1e-9  # relative: text that reads back as the same double, then scikit-rf's own arithmetic


def close(got, want, tolerance):
    return abs(got - want) <= tolerance * max(1.0, abs(want))


def read_s11(path):
    """Frequencies (Hz), S11 per point, the file's reference resistance and comments."""
    touchstone = Touchstone(path)
    if touchstone.get_format().split()[1] == "s":
        network = skrf.Network(path)
        return network.f, network.s[:, 0, 0], network.z0[0, 0].real, network.comments
    f, z_normalised = touchstone.get_sparameter_arrays()
    z0 = float(touchstone.resistance)
    z = z_normalised[:, 0, 0] * z0
    # One port: S11 = (Z - Z0) / (Z + Z0). (skrf.network.z2s would do it, but
    # Debian 12's copy uses numpy.complex, which its numpy no longer has.)
    return f, (z - z0) / (z + z0), z0, touchstone.get_comments()


def main():
    fixture, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    if os.spawnv(os.P_WAIT, fixture, [fixture, folder]) != 0:
        sys.exit("the fixture failed to write its files")
    with open(os.path.join(folder, "expected.txt")) as f:
        z0 = float(f.readline())
        rows = [(int(hz), float(r) + 1j * float(x)) for hz, r, x in (line.split() for line in f if line.strip())]
    s_true = [(z - z0) / (z + z0) for _, z in rows]

    failures = []
    default_f, default_s, _, _ = read_s11(os.path.join(folder, "default.s1p"))
    layouts = [name for name in sorted(os.listdir(folder)) if name.endswith(".s1p")]
    if len(layouts) != 2 + 2 * 3 * 4:
        failures.append(f"expected 26 Touchstone files, found {layouts}")
    for name in layouts:
        f, s11, file_z0, _ = read_s11(os.path.join(folder, name))
        if len(f) != len(rows) or s11.shape != (len(rows),):
            failures.append(f"{name}: {len(f)} points, S11 of shape {s11.shape}")
            continue
        if abs(file_z0 - z0) > 1e-12:
            failures.append(f"{name}: z0 {file_z0}, expected {z0}")
        # S, RI, MHz is the default layout: four decimals.
        exact = name not in ("default.s1p", "metadata.s1p", "s_ri_mhz.s1p")
        for i, (hz, _) in enumerate(rows):
            if not close(f[i], hz, 1e-12):
                failures.append(f"{name} point {i}: {f[i]} Hz, expected {hz}")
            if abs(s11[i] - default_s[i]) > math.sqrt(2) * (0.5e-4 + 1e-12):
                failures.append(f"{name} point {i}: S11 {s11[i]} differs from the RI file's {default_s[i]}")
            if exact and abs(s11[i] - s_true[i]) > FULL:
                failures.append(f"{name} point {i}: S11 {s11[i]}, expected {s_true[i]}")

    comments = skrf.Network(os.path.join(folder, "metadata.s1p")).comments or ""
    for part in ("Source: yagi 2m.lobeset", "Analyzer: QZ-13, named in the archive", "Calibration: Rswr=75",
                 "Converter: convertLobeset ", "Description: Instrument: QZ-13; Date: 2020-05-27\\nBand: 2 m"):
        if part not in comments:
            failures.append(f"metadata.s1p: comments lack {part!r}: {comments!r}")

    with open(os.path.join(folder, "sweep.csv"), newline="") as f:
        table = list(csv.reader(f))
    if table[0] != ["Frequency (Hz)", "SWR", "Return loss (dB)", "R (Ohm)", "X (Ohm)", "|Z| (Ohm)", "S11 real",
                    "S11 imaginary"]:
        failures.append(f"sweep.csv header {table[0]}")
    if len(table) != 1 + len(rows):
        failures.append(f"sweep.csv has {len(table) - 1} rows, expected {len(rows)}")
    for i, ((hz, z), s, row) in enumerate(zip(rows, s_true, table[1:])):
        gamma = abs(s)
        want = [hz, (1 + gamma) / (1 - gamma), -20 * math.log10(gamma), z.real, z.imag, abs(z), s.real, s.imag]
        got = [float(field) for field in row]
        if int(row[0]) != hz or not all(close(g, w, FULL) for g, w in zip(got, want)):
            failures.append(f"sweep.csv row {i}: {row}, expected {want}")

    for failure in failures[:20]:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} mismatches")
    print(f"scikit-rf {skrf.__version__} read {len(layouts)} Touchstone layouts and the CSV correctly")


if __name__ == "__main__":
    main()
