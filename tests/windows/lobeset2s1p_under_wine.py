#!/usr/bin/env python3
"""lobeset2s1p.exe under wine against the Linux program built from the same
sources: the same archives give the same bytes, the same failures the same
words and exit statuses, and the registry's profile is the one read.

  lobeset2s1p_under_wine.py WINE64 EXE LINUX_PROGRAM MAKE_LOBESET SAMPLES SCRATCH

Both programs run in SCRATCH with relative paths, so that a message names
a file the same way on both sides. The wine prefix is SCRATCH's own: its
registry holds only what this script puts there.
"""

import filecmp
import os
import shutil
import subprocess
import sys

WINE, EXE, LINUX, MAKE_LOBESET, SAMPLES, SCRATCH = sys.argv[1:7]
PARAMS_KEY = r"HKCU\Software\Local AppWizard-Generated Applications\convertLobeset\Params"
# A wine process takes seconds to start, the first in a new prefix longer.
TIMEOUT = 300

failures = []

for program in (LINUX, MAKE_LOBESET):
    if not os.access(program, os.X_OK):
        print(f"{program} is not built: build the release preset's lobeset2s1p and make_lobeset first")
        sys.exit(77)
os.makedirs(SCRATCH, exist_ok=True)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, file=sys.stderr)


def run_linux(*args):
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(SCRATCH, "linux-config"))
    return subprocess.run([LINUX, *args], cwd=SCRATCH, env=env, capture_output=True, timeout=TIMEOUT)


def run_wine(*args, program=EXE):
    env = dict(os.environ, WINEPREFIX=os.path.join(SCRATCH, "wine"), WINEDEBUG="-all")
    return subprocess.run([WINE, program, *args], cwd=SCRATCH, env=env, capture_output=True, timeout=TIMEOUT)


def messages(run):
    """Standard error, folders joined as each system joins them spelt alike."""
    return run.stderr.replace(b"\\", b"/").decode(errors="replace")


def same_folders(left, right):
    names = sorted(os.listdir(left))
    check(names == sorted(os.listdir(right)), f"{left} and {right} hold the same files")
    for name in names:
        same = filecmp.cmp(os.path.join(left, name), os.path.join(right, name), shallow=False)
        check(same, f"{name}: the same bytes from both programs")


for folder in ("archives", "linux-out", "wine-out", "linux-config"):
    shutil.rmtree(os.path.join(SCRATCH, folder), ignore_errors=True)
    os.makedirs(os.path.join(SCRATCH, folder))

# The samples and a corpus of the forms an archive takes: each kind, UTF-16
# text, the long count, no analyzer named (the kind carried over), and a
# broken one.
archives = os.path.join(SCRATCH, "archives")
for name in os.listdir(SAMPLES):
    if name.endswith(".lobeset"):
        shutil.copy(os.path.join(SAMPLES, name), archives)
corpus = [[f"kind{kind}.lobeset", "--kind", str(kind), "--points", "57"] for kind in range(13)]
corpus += [
    ["utf16.lobeset", "--kind", "5", "--points", "300", "--utf16"],
    ["long-count.lobeset", "--kind", "2", "--points", "1000", "--long-count", "--stop", "150000000"],
    ["zz-anonymous.lobeset", "--kind", "4", "--points", "31", "--anonymous"],
    ["zz-truncated.lobeset", "--kind", "7", "--points", "80", "--truncated"],
]
for name, *options in corpus:
    subprocess.run([MAKE_LOBESET, *options, os.path.join(archives, name)], check=True, timeout=60)

# No profile from a run before: the key goes (wine's server may keep a
# removed prefix's registry alive for a while, so the prefix stays). A new
# prefix is made by the first program wine runs in it, which says so.
run_wine("delete", PARAMS_KEY, "/f", program="reg")

# (a) One batch each, one archive at a time so that the kinds carry over in
# the same order; then a file to standard output, where Windows would turn
# "\n" into "\r\n" in a text-mode stream.
linux = run_linux("-q", "-j", "1", "-o", "linux-out", "archives")
wine = run_wine("-q", "-j", "1", "-o", "wine-out", "archives")
check(wine.returncode == linux.returncode, f"batch exit status {wine.returncode}, Linux {linux.returncode}")
check(messages(wine) == messages(linux), "batch messages:\n" + messages(wine) + "Linux:\n" + messages(linux))
same_folders(os.path.join(SCRATCH, "linux-out"), os.path.join(SCRATCH, "wine-out"))
for options in (["--stdout"], ["--stdout", "--touchstone", "ri", "--parameter", "z"]):
    linux = run_linux(*options, "archives/dipole-40m.lobeset")
    wine = run_wine(*options, "archives/dipole-40m.lobeset")
    check(linux.returncode == 0 and wine.returncode == 0, f"{options}: both succeed")
    check(wine.stdout == linux.stdout, f"{options}: the same bytes on standard output")
# Magnitudes, angles and dB come from the core's own functions: the same
# bytes too.
for options in (["--stdout", "--touchstone", "db"], ["--stdout", "--touchstone", "ma"], ["--stdout", "--format", "csv"]):
    linux = run_linux(*options, "archives/dipole-40m.lobeset")
    wine = run_wine(*options, "archives/dipole-40m.lobeset")
    check(linux.returncode == 0 and wine.returncode == 0, f"{options}: both succeed")
    check(wine.stdout == linux.stdout, f"{options}: the same bytes on standard output")

# (c) Failures: the same words and exit statuses.
for args in (["archives/no-such.lobeset"], ["-o", "-", "archives/zz-truncated.lobeset"], ["--bogus", "x"],
             ["--jobs", "0", "x"], ["--settings", "no-such.ini", "archives"]):
    linux = run_linux(*args)
    wine = run_wine(*args)
    check(wine.returncode == linux.returncode and wine.returncode != 0,
          f"{args}: exit status {wine.returncode}, Linux {linux.returncode}")
    check(messages(wine) == messages(linux), f"{args}: messages\n" + messages(wine) + "Linux:\n" + messages(linux))

# (b) The profile in the registry: a missing key is the defaults; a value
# stored there is read (Rswr, the reference every kind's bridge uses).
default = run_wine("--print-calibration")
check(default.returncode == 0 and b"Rswr = 50 (default)" in default.stdout, "no key: the defaults")
check(default.stdout.startswith(
    b"Calibration values read from HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications"
    b"\\convertLobeset\\Params\n"), "the registry key named as the source")
before = run_wine("--stdout", "archives/dipole-40m.lobeset").stdout
added = run_wine("add", PARAMS_KEY, "/v", "Rswr", "/t", "REG_SZ", "/d", "75", "/f", program="reg")
check(added.returncode == 0, "reg add: " + added.stderr.decode(errors="replace"))
stored = run_wine("--print-calibration")
check(b"Rswr = 75 (stored)" in stored.stdout, "the stored value read:\n" + stored.stdout.decode(errors="replace"))
after = run_wine("--stdout", "archives/dipole-40m.lobeset").stdout
check(after and after != before, "the stored value changes the converted file")
# --settings still reads an INI file, and only it.
with open(os.path.join(SCRATCH, "profile.ini"), "w") as ini:
    ini.write("[Params]\nRswr=60\n")
from_file = run_wine("--settings", "profile.ini", "--print-calibration")
check(b"read from profile.ini\n" in from_file.stdout and b"Rswr = 60 (stored)" in from_file.stdout,
      "--settings reads the INI file:\n" + from_file.stdout.decode(errors="replace"))
run_wine("delete", PARAMS_KEY, "/f", program="reg")

if failures:
    sys.exit(f"{len(failures)} check(s) failed")
print("lobeset2s1p.exe under wine: as on Linux")
