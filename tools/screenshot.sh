#!/usr/bin/env bash
# Makes the pictures in docs/: the main window with a folder of sample
# archives listed, three sweeps of one antenna compared against the band
# plan, with markers and the cursor's readout (screenshot.png, the README's), one sweep with the readout
# (screenshot-readout.png) and the overlay in a dark palette
# (screenshot-dark.png), drawn on a private Xvfb from the project's own
# sample archives.
#   tools/screenshot.sh [BUILD_DIR]      (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset release >/dev/null
fi
cmake --build "$build" --target make_lobeset convertLobeset_screenshot

# A fixed folder, so the path in the picture is the same on every run.
scratch=/tmp/convertLobeset-screenshot
rm -rf "$scratch"
trap 'rm -rf "$scratch"' EXIT
samples="$scratch/Sweeps"
mkdir -p "$samples"
# Each sweep is centred on its span; the three overlaid ones overlap.
make() { "$build/tests/support/make_lobeset" --kind "$1" --points "$2" --start "$3" --stop "$4" "$samples/$5"; }
make 7 201 5000000 9000000 "dipole 40m.lobeset"
make 8 401 12000000 17000000 "dipole 20m.lobeset"
make 7 301 15000000 21500000 "dipole 17m.lobeset"
# One 20 m dipole three times: too long, trimmed, and with a balun.
make 9 301 12300000 15300000 "dipole 20m before trim.lobeset"
make 9 301 12700000 15700000 "dipole 20m trimmed.lobeset"
make 8 301 12650000 15650000 "dipole 20m balun.lobeset"
make 11 101 17000000 25000000 "Vertical 15m.lobeset"
make 0 301 140000000 150000000 "Yagi 2m.lobeset"
make 12 201 3000000 4500000 "loop 80m.lobeset"
make 9 201 1000000 30000000 "windom.lobeset.bak"
touch "$samples/notes.txt"

mkdir -p docs
# A fixed home folder and profile, so the picture does not depend on the
# user's settings or fonts configuration.
export XDG_CONFIG_HOME="$scratch/config"
export LANG=C.UTF-8
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/desktop/app/convertLobeset_screenshot" "$samples" docs
echo "wrote docs/screenshot.png, docs/screenshot-readout.png, docs/screenshot-dark.png and the feed line, distance and matching pictures"
