"""The matching helper's networks, built and cascaded by scikit-rf.

Usage: matching_skrf_interop.py <matching_skrf_fixture> <work folder>

The fixture writes, for a table of loads, every network the helper proposes
with its parts (henries, farads), line and stub lengths (metres) and the SWR
it computed per sweep point. scikit-rf builds each network from those values
alone (series and shunt inductors and capacitors, lines and open or shorted
stubs of skrf.media.DefinedGammaZ0, lossless, with the case's velocity
factor), cascades it with the load and reads the SWR back:

- the ideal values match: SWR 1 at the case's frequency, within IDEAL_SWR;
- every network's SWR per sweep point (and at the frequency) equals the
  helper's: their reflection magnitudes (SWR - 1) / (SWR + 1) within
  RHO_TOLERANCE. (Compared as SWR, a point of SWR 10^6 or more would differ
  by a relative 10^-9 for a reflection one rounding apart.)
- each E12 and E24 part is the nearest one of its series to the ideal value
  on a logarithmic scale (a search over every decade here);
- the band around the frequency is the run of points at or below the limit
  that holds the point nearest the frequency.
"""
import json
import math
import os
import subprocess
import sys

import numpy

# Debian 12's scikit-rf still names numpy.complex, an alias of the built-in
# that its numpy no longer has; its inductors and capacitors need it.
if not hasattr(numpy, "complex"):
    numpy.complex = complex

import skrf  # noqa: E402

SPEED_OF_LIGHT = 299792458.0
IDEAL_SWR = 1e-9  # SWR - 1 at the frequency for the ideal values
RHO_TOLERANCE = 1e-12
E12 = [1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2]
E24 = [1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
       3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1]


def media_for(f, z0, vf):
    frequency = skrf.Frequency.from_f(numpy.atleast_1d(f), unit="hz")
    beta = 2 * math.pi * frequency.f / (vf * SPEED_OF_LIGHT)
    return skrf.media.DefinedGammaZ0(frequency=frequency, z0=z0, Z0=z0, gamma=1j * beta)


def load_network(media, z, z0):
    z = numpy.atleast_1d(z)
    return media.load(((z - z0) / (z + z0)))


def rho_of(swr):
    return (swr - 1) / (swr + 1)


def swr_of(network):
    rho = numpy.abs(network.s[:, 0, 0])
    return (1 + rho) / (1 - rho)


def l_network(media, network):
    """The two-port from the source side to the load side."""
    def part(p, shunt):
        if p["kind"] is None:
            return media.thru()
        if p["kind"] == "L":
            return media.shunt_inductor(p["value"]) if shunt else media.inductor(p["value"])
        return media.shunt_capacitor(p["value"]) if shunt else media.capacitor(p["value"])

    series, shunt = part(network["series"], False), part(network["shunt"], True)
    return series ** shunt if network["shunt_at"] == "load" else shunt ** series


def stub_network(media, stub):
    shunt = media.shunt_delay_open if stub["end"] == "open" else media.shunt_delay_short
    return shunt(stub["length_m"], "m") ** media.line(stub["distance_m"], "m")


def transformer_network(media, transformer):
    quarter = media.line(transformer["transformer_m"], "m", z0=transformer["ohms"], embed=True)
    return quarter ** media.line(transformer["line_m"], "m")


def nearest_part(value, series):
    decade = math.floor(math.log10(value))
    candidates = [m * 10.0 ** e for e in range(decade - 2, decade + 3) for m in series]
    return min(candidates, key=lambda part: (abs(math.log(value / part)), part))


def band_around(f, swr, at_hz, limit):
    nearest = min(range(len(f)), key=lambda i: (abs(f[i] - at_hz), i))
    if not swr[nearest] <= limit:
        return None
    first = last = nearest
    while first > 0 and swr[first - 1] <= limit:
        first -= 1
    while last + 1 < len(swr) and swr[last + 1] <= limit:
        last += 1
    return [f[first], f[last], first == 0 or last == len(f) - 1]


class Checker:
    def __init__(self):
        self.failures = []
        self.networks = 0

    def fail(self, text):
        self.failures.append(text)

    def response(self, where, case, build, response, ideal):
        """Builds the network at f and over the sweep and compares the SWR."""
        self.networks += 1
        z0 = case["z0"]
        at_f = media_for(case["f"], z0, case["vf"])
        swr_f = swr_of(build(at_f) ** load_network(at_f, complex(*case["load"]), z0))[0]
        if ideal and abs(swr_f - 1) > IDEAL_SWR:
            self.fail(f"{where}: scikit-rf reads SWR {swr_f} at {case['f']} Hz, not 1")
        if abs(rho_of(response["swr_at_f"]) - rho_of(swr_f)) > RHO_TOLERANCE:
            self.fail(f"{where}: SWR at the frequency {response['swr_at_f']}, scikit-rf {swr_f}")
        f = numpy.array(case["sweep_f"])
        sweep = media_for(f, z0, case["vf"])
        loads = numpy.array(case["sweep_r"]) + 1j * numpy.array(case["sweep_x"])
        want = swr_of(build(sweep) ** load_network(sweep, loads, z0))
        got = response["swr"]
        if len(got) != len(f):
            self.fail(f"{where}: {len(got)} SWR values for {len(f)} points")
            return
        bad = [i for i in range(len(f)) if not abs(rho_of(got[i]) - rho_of(want[i])) <= RHO_TOLERANCE]
        for i in bad[:3]:
            self.fail(f"{where}: point {i} ({f[i]} Hz) SWR {got[i]}, scikit-rf {want[i]}")
        band = band_around(list(f), list(want), case["f"], case["limit"])
        if (band is None) != (response["band"] is None) or (
                band and not (math.isclose(band[0], response["band"][0]) and math.isclose(band[1], response["band"][1])
                              and band[2] == response["band"][2])):
            self.fail(f"{where}: band {response['band']}, from scikit-rf's SWR {band}")

    def parts(self, where, ideal, chosen, series_name, series):
        for place in ("series", "shunt"):
            want, got = ideal[place], chosen[place]
            if want["kind"] != got["kind"]:
                self.fail(f"{where}: {series_name} {place} part is {got['kind']}, the ideal one {want['kind']}")
            elif want["kind"] is not None and not math.isclose(
                    got["value"], nearest_part(want["value"], series), rel_tol=1e-12):
                self.fail(f"{where}: {series_name} {place} {got['value']} is not the nearest part to {want['value']}")


def main():
    fixture, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "answers.json")
    completed = subprocess.run([fixture, path], capture_output=True, text=True)
    if completed.returncode != 0:
        sys.exit(f"the fixture failed: {completed.stderr}")
    with open(path) as file:
        cases = json.load(file)

    check = Checker()
    for case in cases:
        name = case["name"]
        if not case["networks"]:
            check.fail(f"{name}: no networks")
            continue
        if not case["l_networks"] or len(case["stubs"]) != 4 or len(case["transformers"]) != 2:
            check.fail(f"{name}: {len(case['l_networks'])} L networks, {len(case['stubs'])} stubs, "
                       f"{len(case['transformers'])} transformers")
        for i, solution in enumerate(case["l_networks"]):
            where = f"{name}, L network {i}"
            check.response(where, case, lambda m, n=solution["ideal"]: l_network(m, n),
                           solution["ideal"]["response"], True)
            for series_name, series in (("e12", E12), ("e24", E24)):
                chosen = solution[series_name]
                check.parts(where, solution["ideal"], chosen, series_name, series)
                check.response(f"{where} {series_name}", case, lambda m, n=chosen: l_network(m, n),
                               chosen["response"], False)
        for i, stub in enumerate(case["stubs"]):
            check.response(f"{name}, {stub['end']} stub {i}", case, lambda m, s=stub: stub_network(m, s),
                           stub["response"], True)
        for i, transformer in enumerate(case["transformers"]):
            check.response(f"{name}, transformer {i}", case, lambda m, t=transformer: transformer_network(m, t),
                           transformer["response"], True)

    for failure in check.failures[:30]:
        print(failure)
    if check.failures:
        sys.exit(f"{len(check.failures)} mismatches")
    print(f"scikit-rf {skrf.__version__} agrees on {check.networks} networks of {len(cases)} loads")


if __name__ == "__main__":
    main()
