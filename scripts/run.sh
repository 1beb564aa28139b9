#!/usr/bin/env bash
# Builds the app (Release with assertions) and runs it: in a window when a display is available,
# otherwise under a virtual X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DCOINWICK_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
app="$build/coinwick_desktop"
if [[ ! -x "$app" ]]; then
  echo "The desktop host is not built yet." >&2
  exit 1
fi
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$app" "$@"
fi
echo "No display found: running under Xvfb (use host/headless via build/release/coinwick_headless for screenshots)."
exec xvfb-run -a -s "-screen 0 1080x1920x24" "$app" "$@"
