#!/usr/bin/env bash
# Builds the app (Release with assertions) and runs it beside the local demo family service:
#   bash scripts/run.sh [--no-demo] [--reset-demo] [--headless] [app arguments...]
# In a window when a display is available, otherwise under a virtual X display. With COINWICK_API_URL set,
# or with --no-demo, no demo service is started and the app talks to the address given (scripts/launch.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DCOINWICK_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
exec bash "$root/scripts/launch.sh" "$build" "$@"
