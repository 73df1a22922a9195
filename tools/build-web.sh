#!/usr/bin/env bash
# Builds the browser edition: the page's npm packages from the lock file (only
# when missing or out of date), then the "web" preset (emscripten). The page
# ends up in build/web/web/page/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
export NODE_PATH=/usr/share/nodejs
# emcc is no compiler ccache knows.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
cmake --preset web >/dev/null
cmake --build --preset web
