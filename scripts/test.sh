#!/usr/bin/env bash
# Sets up, builds and runs every test.  scripts/test.sh [BUILD_DIR [cmake options...]]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"; shift || true
"$here/scripts/setup.sh" "$build" "$@"
cd "$build"
# PG_CTEST_ARGS narrows the run (the sanitizer pass leaves out the long whole-game runs).
ctest --output-on-failure -j "$(nproc)" ${PG_CTEST_ARGS:-}
