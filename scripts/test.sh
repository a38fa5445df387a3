#!/usr/bin/env bash
# Sets up, builds and runs every test.  scripts/test.sh [BUILD_DIR [cmake options...]]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"; shift || true
"$here/scripts/setup.sh" "$build" "$@"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
