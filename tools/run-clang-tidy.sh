#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) on the core's sources, with the
# compile commands of a configured build; any finding fails.
#   tools/run-clang-tidy.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No compile commands in $build: configure it first." >&2
  exit 1
fi
# The Windows side (platform_win32.cpp) compiles only with the Windows
# toolchain, whose build has its own compile commands.
# Findings in headers outside the core and in system headers are counted
# but not shown; the counts clang prints for them are only noise here.
git ls-files 'core/*.cpp' ':!core/*_win32.cpp' | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>&1 |
  { grep -v ' warnings\? generated\.$' || true; }
