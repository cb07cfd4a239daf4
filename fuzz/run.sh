#!/usr/bin/env bash
# One bounded round of a fuzz target: ten seconds, or five minutes with VX_STRESS=1. What it finds stays in the
# working folder as crash-*, leak-* or timeout-*, and the test fails.
#   fuzz/run.sh TARGET [OPTIONS] CORPUS SEEDS...
set -euo pipefail
seconds=10
[[ ${VX_STRESS:-} == 1 ]] && seconds=300
exec "$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 "${@:2}"
