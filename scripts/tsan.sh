#!/usr/bin/env bash
# Builds the threaded tests (the data manager's and the demo family service's) with ThreadSanitizer,
# in a build of their own, and runs them. Only those two test programs and what they link are built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
build="$root/build/tsan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCOINWICK_TSAN=ON -DCOINWICK_TESTS=ON
jobs=$(bash "$root/scripts/jobs.sh" 1536)
# The build runs its own tools (the art generator draws on several threads), so the options hold there too.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp}
cmake --build "$build" -j "$jobs" --target test_data test_demo
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$build"
# The other layers' test programs are not built here, so only these two labels have tests to run; the
# launch script's tests start the hosts, which this build leaves out (the sanitizer build runs them).
ctest --output-on-failure -j "$(nproc)" -L '^(data|demo)$' -LE 'fuzz|slow' -E '^LaunchScript\.' "$@"
