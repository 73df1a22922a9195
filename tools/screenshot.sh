#!/usr/bin/env bash
# Makes docs/screenshot.png: the main window with a folder of sample archives
# listed and one of them previewed, drawn on a private Xvfb with the project's
# own samples.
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
"$build/tools/make_lobeset" --kind 7 --points 201 "$samples/dipole 40m.lobeset"
"$build/tools/make_lobeset" --kind 8 --points 401 "$samples/dipole 20m.lobeset"
"$build/tools/make_lobeset" --kind 11 --points 101 "$samples/Vertical 10m.lobeset"
"$build/tools/make_lobeset" --kind 0 --points 301 "$samples/Yagi 2m.lobeset"
"$build/tools/make_lobeset" --kind 12 --points 201 "$samples/loop 80m.lobeset"
"$build/tools/make_lobeset" --kind 9 --points 201 "$samples/windom.lobeset.bak"
touch "$samples/notes.txt"

mkdir -p docs
# A fixed home folder and profile, so the picture does not depend on the
# user's settings or fonts configuration.
export XDG_CONFIG_HOME="$scratch/config"
export LANG=C.UTF-8
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/app/convertLobeset_screenshot" "$samples" docs/screenshot.png
echo "wrote docs/screenshot.png"
