#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$top"
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target runestair
exec ./build/release/runestair
