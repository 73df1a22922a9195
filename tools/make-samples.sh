#!/usr/bin/env bash
# Writes the sample archives of samples/ with the project's archive writer:
# one sweep per formula family, one that names no analyzer, one cut short.
#   tools/make-samples.sh MAKE_LOBESET OUTPUT_DIR
# The test samples_match_archive_writer checks that the committed samples are
# what this script writes.
set -euo pipefail
make_lobeset=$1
out=$2
mkdir -p "$out"
"$make_lobeset" --kind 7 --points 201 --start 6800000 --stop 7600000 "$out/dipole-40m.lobeset"
"$make_lobeset" --kind 2 --points 101 --start 140000000 --stop 150000000 "$out/yagi-2m.lobeset"
"$make_lobeset" --kind 4 --points 151 --start 13500000 --stop 15000000 "$out/vertical-20m.lobeset"
"$make_lobeset" --kind 7 --points 51 --start 27000000 --stop 29700000 --anonymous "$out/unnamed-analyzer.lobeset"
"$make_lobeset" --kind 7 --points 21 --start 3500000 --stop 3800000 --truncated "$out/broken.lobeset"
