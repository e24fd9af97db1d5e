#!/usr/bin/env bash
# Builds the fuzz target with the fuzz preset and runs it: scripts/fuzz.sh [SECONDS] [JOBS].
# The committed seeds in tests/fuzz/corpus are copied into a working corpus under build/fuzz,
# so the run's own findings do not end up in the tree. A crash leaves crash-* files there.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
seconds="${1:-600}"
bash scripts/setup.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work="build/fuzz/corpus"
mkdir -p "$work" build/fuzz/artifacts
cp -n tests/fuzz/corpus/* "$work"/ 2>/dev/null || true
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
./build/fuzz/fuzz_save -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ "$work"
