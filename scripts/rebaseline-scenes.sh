#!/usr/bin/env bash
# Rewrites the expected scene trees under tests/scenes/ from what the screens show now, then prints what
# changed. Review the diff before committing it: a tree that moved without a reason is a fault.
#   bash scripts/rebaseline-scenes.sh [build folder, default build/test] [gtest filter, default *SceneTree*]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
filter=${2:-*SceneTree*}
export COINWICK_REBASELINE=1
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for program in "$build"/tests/test_*; do
  [ -x "$program" ] || continue
  "$program" --gtest_filter="$filter" --gtest_brief=1 >/dev/null 2>&1 || echo "$(basename "$program"): failed"
done
git -C "$root" status --short -- tests/scenes
git -C "$root" diff --stat -- tests/scenes
