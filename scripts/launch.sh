#!/usr/bin/env bash
# Starts the app of a build folder beside the local demo family service:
#   bash scripts/launch.sh BUILD_DIR [--no-demo] [--reset-demo] [--headless] [app arguments...]
# The demo service starts in the background on a free port with its data in
# ${XDG_DATA_HOME:-~/.local/share}/coinwick/demo/ (or COINWICK_DEMO_DATA); the app is pointed at it through
# COINWICK_API_URL, COINWICK_SERVER_URL and an asset folder holding its "cacert.der" placed first in
# COINWICK_ASSETS, and COINWICK_DEMO_LOGIN names the demo sign-in. The service is stopped when the app
# ends, whatever way it ends. With COINWICK_API_URL already set, or with --no-demo, nothing is started and
# the app talks to the address given. --headless runs coinwick_headless instead of the desktop window.
# COINWICK_DEMO_TODAY=YYYY-MM-DD runs the demo service as that date (the family days or weeks later).
set -euo pipefail
if [[ $# -lt 1 || ! -d "$1" ]]; then
  echo "usage: bash scripts/launch.sh BUILD_DIR [--no-demo] [--reset-demo] [--headless] [app arguments...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
shift
use_demo=1
reset=()
host=desktop
args=()
for a in "$@"; do
  case "$a" in
    --no-demo) use_demo=0 ;;
    --reset-demo) reset=(--reset) ;;
    --headless) host=headless ;;
    *) args+=("$a") ;;
  esac
done
[[ -n "${COINWICK_API_URL:-}" ]] && use_demo=0

service_pid=""
app_pid=""
work=""

# Ends a process and the processes it started (xvfb-run's display and the app under it).
stop_tree() {
  local pid=$1 child
  for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do stop_tree "$child"; done
  kill -TERM "$pid" 2>/dev/null || true
}

cleanup() {
  # Every child but the service first: the app (also one a signal caught before its id was noted).
  local child
  for child in $(ps -o pid= --ppid $$ 2>/dev/null); do
    [[ "$child" == "$service_pid" ]] && continue
    # The app before the display it draws on: an app whose display goes first dies without its shutdown.
    if [[ -n "${app:-}" ]] && pkill -TERM -g "$child" -f "^$app( |\$)" 2>/dev/null; then
      for _ in $(seq 1 50); do
        pgrep -g "$child" -f "^$app( |\$)" >/dev/null 2>&1 || break
        sleep 0.1
      done
    fi
    # The app runs in a process group of its own: this also ends what it started a moment ago.
    kill -TERM -- "-$child" 2>/dev/null || true
    stop_tree "$child"
  done
  [[ -n "$app_pid" ]] && wait "$app_pid" 2>/dev/null || true
  if [[ -n "$service_pid" ]] && kill -0 "$service_pid" 2>/dev/null; then
    kill -TERM "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
  [[ -n "$work" ]] && rm -rf "$work"
  return 0
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

if ((use_demo)); then
  service="$build/coinwick_demo_service"
  if [[ ! -x "$service" ]]; then
    echo "The demo service is not built in $build (target coinwick_demo_service)." >&2
    exit 1
  fi
  data="${COINWICK_DEMO_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/coinwick/demo}"
  work=$(mktemp -d "${TMPDIR:-/tmp}/coinwick-launch.XXXXXX")
  # Picture addresses name the cloud host the app sends through the service's proxy.
  cloud=()
  [[ -n "${COINWICK_CLOUD_HOST:-}" ]] && cloud=(--cloud-host "$COINWICK_CLOUD_HOST")
  # The lesson videos made into the build tree.
  videos=()
  [[ -d "$build/lesson-videos" ]] && videos=(--videos "$build/lesson-videos")
  # And the service's own pictures, drawn by the art kit.
  [[ -d "$build/demo-pictures" ]] && videos+=(--pictures "$build/demo-pictures")
  # The date the service runs as, to see the family a day, a week or a month later.
  today=()
  [[ -n "${COINWICK_DEMO_TODAY:-}" ]] && today=(--today "$COINWICK_DEMO_TODAY")
  "$service" --data "$data" --url-file "$work/url" ${reset[@]+"${reset[@]}"} ${cloud[@]+"${cloud[@]}"} \
    ${videos[@]+"${videos[@]}"} ${today[@]+"${today[@]}"} &
  service_pid=$!
  # The service writes its address once it answers.
  for _ in $(seq 1 600); do
    [[ -s "$work/url" ]] && break
    if ! kill -0 "$service_pid" 2>/dev/null; then
      service_pid=""
      echo "The demo service did not start." >&2
      exit 1
    fi
    sleep 0.1
  done
  if [[ ! -s "$work/url" ]]; then
    echo "The demo service did not answer in time." >&2
    exit 1
  fi
  url=$(head -n 1 "$work/url")
  echo "Demo service: $url"
  export COINWICK_API_URL="$url"
  export COINWICK_SERVER_URL="${url%api/}"
  export COINWICK_ASSETS="$data/assets${COINWICK_ASSETS:+:$COINWICK_ASSETS}"
  export COINWICK_DEMO_LOGIN="demo.parent@example.com:Coinwick123"
fi

app="$build/coinwick_$host"
if [[ ! -x "$app" ]]; then
  echo "The $host host is not built in $build." >&2
  exit 1
fi
if [[ "$host" == desktop && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running under Xvfb (use --headless for screenshots without a window)."
  command=(xvfb-run -a -s "-screen 0 1080x1920x24" "$app")
else
  command=("$app")
fi
# In the background and waited for, so a signal to this script reaches the traps above at once; in a
# process group of its own, so stopping it reaches everything under it (the display and the app).
setsid "${command[@]}" ${args[@]+"${args[@]}"} &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=""
exit "$status"
