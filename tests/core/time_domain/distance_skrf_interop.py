"""Distance responses checked against scikit-rf's time-domain transforms.

Usage: distance_skrf_interop.py <distance_fixture> <work folder>

The fixture writes generated sweeps of a cable with known faults and their
distance responses. For each, scikit-rf computes the impulse (and, low-pass,
the step) response of the same network with the same window and length,
after its own extrapolate_to_dc (linear) for low-pass; every sample must
agree. Two conventions differ and are converted here, not in the program:

- The program scales the impulse response so that a reflection flat in
  frequency peaks at its S11: scikit-rf's samples times length / the sum of
  the window over the transformed spectrum (the window's own response at
  time 0, times the length). The step response is not scaled.
- Band-pass: the program gives the magnitude of the complex response of the
  band, scikit-rf the real response of the band taken as if it began at DC.
  That is twice the real part of the complex response, less the first bin
  counted once and its imaginary part dropped; the analytic signal
  (scipy.signal.hilbert) of it, with that first bin put back, is twice the
  complex response.

scikit-rf labels its samples one sample late (its time 0 is the sample before
the transform's first), so the program's distances are its times, one sample
earlier, times c VF / 2. And each fault's distance must be within one sample
of a listed reflection where the resolution tells the faults apart.
"""
import json
import os
import shutil
import subprocess
import sys
import warnings

import numpy
from scipy import signal
import skrf

SPEED_OF_LIGHT = 299792458.0
TOLERANCE = 1e-9  # of the largest |sample|: both are double-precision FFTs of the same spectrum
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def compare(name, what, ours, reference):
    ours = numpy.asarray(ours)
    check(ours.shape == reference.shape, f"{name}: {what} has {ours.shape} samples, scikit-rf {reference.shape}")
    if ours.shape != reference.shape:
        return
    worst = int(numpy.argmax(numpy.abs(ours - reference)))
    scale = numpy.max(numpy.abs(reference))
    check(abs(ours[worst] - reference[worst]) <= TOLERANCE * scale,
          f"{name}: {what} at sample {worst}: {ours[worst]!r}, scikit-rf {reference[worst]!r} (largest {scale})")


def window_of(case):
    return None if case["kaiser_beta"] is None else ("kaiser", case["kaiser_beta"])


def check_case(name, case):
    f = numpy.array(case["frequencies_hz"])
    s = numpy.array(case["s11_re"]) + 1j * numpy.array(case["s11_im"])
    network = skrf.Network(frequency=skrf.Frequency.from_f(f, unit="hz"), s=s)
    n = case["length"]
    window = window_of(case)
    low_pass = case["mode"] == "low-pass"
    if low_pass:
        network = network.extrapolate_to_dc(kind="linear")
    m = len(network)
    step_hz = network.frequency.step
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        t, y = network.impulse_response(window=window, n=n, bandpass=not low_pass)

    if low_pass:
        half = numpy.ones(m) if window is None else signal.get_window(window, 2 * m)[m:]
        weight_sum = n * numpy.fft.irfft(half, n)[0]
        compare(name, "impulse", case["impulse"], y * n / weight_sum)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            _, step = network.step_response(window=window, n=n)
        compare(name, "step", case["step"], step)
        check(abs(case["step"][-1] - network.s[0, 0, 0].real) <= 1e-12, f"{name}: step settles at {case['step'][-1]}")
    else:
        weights = numpy.ones(m) if window is None else signal.get_window(window, m)
        first = weights[0] * network.s[0, 0, 0]
        complex_response = (signal.hilbert(y) + (first.real + 2j * first.imag) / n) / 2
        compare(name, "impulse", case["impulse"], numpy.abs(complex_response) * n / numpy.sum(weights))
        check(case["step"] == [], f"{name}: a band-pass step response")

    velocity = SPEED_OF_LIGHT * case["velocity_factor"] / 2
    compare(name, "distance", case["distance_m"], (t - 1 / (n * step_hz)) * velocity)
    spacing = case["spacing_m"]
    check(abs(spacing - velocity / (n * step_hz)) <= 1e-12 * spacing, f"{name}: spacing {spacing}")

    faults = case["faults_m"]
    found = case["reflections_m"]
    for i, fault in enumerate(faults):
        neighbours = [other for other in faults if other != fault]
        if min(abs(fault - other) for other in neighbours) < 2 * case["resolution_m"]:
            continue  # merged with a neighbour at this resolution
        check(any(abs(d - fault) <= spacing for d in found), f"{name}: no reflection within a sample of {fault} m: {found}")
    return m


def main():
    fixture, folder = sys.argv[1:3]
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    result = subprocess.run([fixture, folder], capture_output=True)
    if result.returncode != 0:
        sys.exit(f"fixture failed: {result.stderr.decode(errors='replace')}")
    names = sorted(entry[:-5] for entry in os.listdir(folder) if entry.endswith(".json"))
    check(len(names) == 4, f"cases {names}")
    for name in names:
        with open(os.path.join(folder, name + ".json"), encoding="utf-8") as file:
            check_case(name, json.load(file))
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} mismatches")
    print(f"scikit-rf agrees with {len(names)} distance responses")


if __name__ == "__main__":
    main()
