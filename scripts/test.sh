#!/usr/bin/env bash
# Builds the app, its tests and its benchmarks with AddressSanitizer and UndefinedBehaviorSanitizer, then
# runs every test. The benchmarks are only built here (they reuse the test build's libraries), so an
# interface change cannot leave one behind; they are run from a Release build of their own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCOINWICK_SANITIZE=ON -DCOINWICK_TESTS=ON -DCOINWICK_BENCH=ON
# Sanitizer builds of the larger test files take over a gigabyte each: fit the job count to memory.
jobs=$(bash "$root/scripts/jobs.sh" 1536)
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$build"
ctest --output-on-failure -j "$(nproc)" -LE 'fuzz|tsan|slow' "$@"
