#!/usr/bin/env bash
# A person's first minutes in the real window, through the run command's launch step (no display here,
# so it opens a virtual one): sign in with the demo login, open Maya's bank, deposit $1.00 and see it in
# her savings register. Mouse clicks and typed keys come from xdotool, as from a person. Afterwards the
# demo service's database must hold exactly that deposit and nothing else changed.
#   bash tests/journeys/window/window_start.sh BUILD_DIR
# The pictures of each step, the app's log and the database comparison are kept in
# BUILD_DIR/journeys/window/. Positions are fractions of the 540x960 window, taken from the screens'
# layouts; each screen is waited for on the host's "Screen: TITLE" log line.
set -euo pipefail
if [[ $# -ne 1 || ! -d "$1" ]]; then
  echo "usage: bash tests/journeys/window/window_start.sh BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../../.." && pwd)
for tool in xvfb-run xdotool xwd pnmtopng sqlite3; do
  if ! command -v "$tool" > /dev/null; then
    echo "window journey: $tool is missing (install the packages of scripts/packages.txt)" >&2
    exit 1
  fi
done
if [[ ! -x "$build/windowshot" ]]; then
  echo "window journey: $build/windowshot is not built" >&2
  exit 1
fi
started=$(date +%s)
out="$build/journeys/window"
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/coinwick-window.XXXXXX")
data="$work/data/coinwick/demo"
log="$out/app.log"
launch_pid=""
seed_pid=""

cleanup() {
  if [[ -n "$seed_pid" ]]; then kill -TERM "$seed_pid" 2> /dev/null || true; wait "$seed_pid" 2> /dev/null || true; fi
  if [[ -n "$launch_pid" ]]; then kill -TERM "$launch_pid" 2> /dev/null || true; wait "$launch_pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

step=0
fail() {
  echo "window journey: step $step: $*" >&2
  [[ -f "$log" ]] && { echo "--- last lines of the app's log ($log):" >&2; tail -n 15 "$log" >&2; }
  exit 1
}

# The seeded database as it is before the app touches it: the service seeds its folder on first start.
"$build/coinwick_demo_service" --data "$data" --url-file "$work/seed-url" > "$out/seed.log" 2>&1 &
seed_pid=$!
for _ in $(seq 1 600); do
  [[ -s "$work/seed-url" ]] && break
  kill -0 "$seed_pid" 2> /dev/null || fail "the demo service did not start (see $out/seed.log)"
  sleep 0.1
done
[[ -s "$work/seed-url" ]] || fail "the demo service did not answer in time"
kill -TERM "$seed_pid"
wait "$seed_pid" || true
seed_pid=""
sqlite3 "$data/demo.db" ".backup '$work/before.db'"

# True when a line of the log after line $1 holds the text $2 (is the whole line, with $3 = line).
seen_after() {
  awk -v n="$1" -v t="$2" -v whole="${3:-}" \
    'NR > n && (whole == "line" ? $0 == t : index($0, t) > 0) { found = 1; exit } END { exit !found }' "$log"
}
lines() { wc -l < "$log"; }
# Waits up to $3 seconds for the text $2 in the log after line $1 ($4 as for seen_after).
wait_for() {
  local mark=$1 text=$2 seconds=$3 whole=${4:-} i
  for ((i = 0; i < seconds * 10; i++)); do
    seen_after "$mark" "$text" "$whole" && return 0
    kill -0 "$launch_pid" 2> /dev/null || fail "the app ended while waiting for \"$text\""
    sleep 0.1
  done
  return 1
}
screen() {
  step=$((step + 1))
  wait_for "$1" "Screen: $2" "$3" line || fail "the screen \"$2\" did not settle within $3 s"
}

# The window's display: xvfb-run hands it to the app it starts.
descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2> /dev/null); do
    echo "$child"
    descendants "$child"
  done
}
# The run command's launch step, as a person's shell has it: no display, the demo data in its own folder.
start_launch() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u COINWICK_API_URL -u COINWICK_DEMO_DATA \
    XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    bash "$root/scripts/launch.sh" "$build" > "$log" 2>&1 &
  launch_pid=$!
}
# The window host's process id, once it runs under the launch step ("" if the launch step ended first).
find_app() {
  local pid _
  for _ in $(seq 1 600); do
    for pid in $(descendants "$launch_pid"); do
      [[ "$(cat "/proc/$pid/comm" 2> /dev/null)" == coinwick_deskto* ]] && { echo "$pid"; return; }
    done
    kill -0 "$launch_pid" 2> /dev/null || return 0
    sleep 0.1
  done
}
app=""
for attempt in 1 2 3; do
  start_launch
  app=$(find_app)
  [[ -n "$app" ]] && break
  wait "$launch_pid" || true
  launch_pid=""
  # Another virtual display starting at the same moment may take the number xvfb-run picked.
  grep -q "Xvfb failed to start" "$log" || break
  cp "$log" "$out/app-attempt-$attempt.log"
done
[[ -n "$app" ]] || fail "no window host started"
grep -q "running under Xvfb" "$log" || fail "the launch step did not open a virtual display"
export DISPLAY XAUTHORITY
DISPLAY=$(tr '\0' '\n' < "/proc/$app/environ" | sed -n 's/^DISPLAY=//p')
XAUTHORITY=$(tr '\0' '\n' < "/proc/$app/environ" | sed -n 's/^XAUTHORITY=//p')
# A click at a fraction of the window's width and height, as a person's mouse makes it.
tap() { xdotool mousemove --window "$window" "$(awk -v f="$1" -v s="$width" 'BEGIN{printf "%d", f*s}')" \
  "$(awk -v f="$2" -v s="$height" 'BEGIN{printf "%d", f*s}')" click 1; }
shot() {
  # Read through the dump's own masks: Xvfb's visual is not what a generic converter assumes.
  xwd -silent -id "$window" | "$build/windowshot" > "$work/$1.pnm" || fail "no picture of the window"
  pnmtopng < "$work/$1.pnm" 2> /dev/null > "$out/$(printf %02d "$step")-$1.png" || fail "no picture of the window"
}
# True when the part of the window at fractions left, top, width, height differs between two pictures.
differs() {
  local a=$1 b=$2 cut
  cut=(-left "$(awk -v f="$3" -v s="$width" 'BEGIN{printf "%d", f*s}')"
    -top "$(awk -v f="$4" -v s="$height" 'BEGIN{printf "%d", f*s}')"
    -width "$(awk -v f="$5" -v s="$width" 'BEGIN{printf "%d", f*s}')"
    -height "$(awk -v f="$6" -v s="$height" 'BEGIN{printf "%d", f*s}')")
  ! cmp -s <(pamcut "${cut[@]}" "$work/$a.pnm") <(pamcut "${cut[@]}" "$work/$b.pnm")
}
# Taps a text field until the keyboard opens (the field may still be sliding in), then types the text.
type_into() {
  local x=$1 y=$2 text=$3 try mark
  for try in 1 2 3 4 5; do
    mark=$(lines)
    tap "$x" "$y"
    wait_for "$mark" "Keyboard: open" 3 && break
    ((try < 5)) || fail "the field at $x,$y took no typing"
  done
  # Whatever the field holds already goes first.
  xdotool key --delay 30 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 40 -- "$text"
}
# Taps and lets the page's slide or pop-in finish; the next wait or picture checks what came.
press() {
  tap "$1" "$2"
  sleep "${3:-1.5}"
}

screen 0 "Unlock" 120
# The window shown (SDL may make others of the same name that are never mapped).
window=$(xdotool search --onlyvisible --name '^Coinwick$' 2> /dev/null | head -n 1 || true)
[[ -n "$window" ]] || fail "no window titled Coinwick shown on $DISPLAY"
read -r width height < <(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
shot unlock
type_into 0.5 0.24 "demo.parent@example.com"
type_into 0.5 0.339 "Coinwick123"
step=$((step + 1))
shot signin-typed
mark=$(lines)
tap 0.5 0.5 # "Log In"
screen "$mark" "Home" 60
shot home
mark=$(lines)
tap 0.5 0.24 # Maya, the first child beside the parent in the row of players
screen "$mark" "Player Home" 60
shot maya-home
mark=$(lines)
tap 0.5 0.224 # "My Accounts"
screen "$mark" "Bank" 60
seen_after "$mark" "playername=Maya&accounttype=Savings" ||
  fail "the bank opened is not Maya's savings"
shot savings-register
step=$((step + 1))
press 0.25 0.865 # "Deposit"
type_into 0.5 0.367 "1.00"
mark=$(lines)
xdotool key Return
wait_for "$mark" "Keyboard: closed" 5 || fail "the amount's keyboard did not close"
sleep 0.5
shot amount-typed
step=$((step + 1))
press 0.8 0.865 # "Next"
press 0.81 0.46 0.5 # "Gift"
shot where-from
step=$((step + 1))
press 0.8 0.865 # "Finish"
shot confirmation
step=$((step + 1))
mark=$(lines)
tap 0.5 0.6 # "Save"
wait_for "$mark" "action=addtransaction" 10 || fail "Save sent no deposit"
wait_for "$mark" "playername=Maya&amount=1.00&accounttype=Savings&note=Gift" 1 ||
  fail "the deposit sent was not \$1.00 of Maya's savings from Gift"
sleep 1.5
shot register-with-deposit
# The register in the window: the balance and the newest row are no longer what they were.
differs savings-register register-with-deposit 0.5 0.24 0.45 0.1 || fail "the balance shown did not change"
differs savings-register register-with-deposit 0.03 0.38 0.94 0.09 || fail "the register's newest row did not change"

# The window closes the way the run command is stopped; the service then writes its last changes.
step=$((step + 1))
kill -TERM "$launch_pid"
status=0
wait "$launch_pid" || status=$?
launch_pid=""
[[ "$status" == 143 ]] || fail "the launch step ended with $status when told to stop (143 expected)"
grep -q "Coinwick demo service stopped" "$log" || fail "the demo service was not stopped with the app"
! grep -qE "ERROR: AddressSanitizer|runtime error:" "$log" || fail "the sanitizers reported an error in the app's log"

# Exactly one new transaction ($1.00 into Maya's savings, today), her savings balance up by $1.00, and
# no other row changed anywhere. Sign-ins (tokens, device keys), the screens' visit log and the key the service makes
# on first use to sign its chore-report links are traces of any visit, not changes to the family.
step=$((step + 1))
sqlite3 "$data/demo.db" ".backup '$work/after.db'"
today=$(date +%Y-%m-%d)
report="$out/database-changes.txt"
sqlite3 "$work/after.db" > "$report" << SQL
ATTACH '$work/before.db' AS b;
SELECT 'new transaction: ' || p.playername || ' ' || t.accounttype || ' ' || t.amount || ' ' || t.note || ' ' || t.date
  FROM (SELECT * FROM main.transactions EXCEPT SELECT * FROM b.transactions) t JOIN main.players p ON p.id = t.player_id;
SELECT 'lost transaction: ' || id FROM (SELECT * FROM b.transactions EXCEPT SELECT * FROM main.transactions);
SELECT 'balance: ' || p.playername || ' ' || a.type || ' ' || (a.balance - o.balance)
  FROM main.accounts a JOIN b.accounts o USING (player_id, type) JOIN main.players p ON p.id = a.player_id
  WHERE a.balance <> o.balance;
SELECT 'account row: ' || player_id || ' ' || type FROM (SELECT player_id, type, goal, note, start, end FROM main.accounts
  EXCEPT SELECT player_id, type, goal, note, start, end FROM b.accounts);
SQL
# Every other table, row for row, both ways.
tables=$(sqlite3 "$work/after.db" "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN
  ('transactions', 'accounts', 'tokens', 'devices', 'owner_log', 'meta') AND name NOT LIKE 'sqlite_%' ORDER BY name")
for t in $tables; do
  n=$(sqlite3 "$work/after.db" "ATTACH '$work/before.db' AS b;
    SELECT (SELECT count(*) FROM (SELECT * FROM main.\"$t\" EXCEPT SELECT * FROM b.\"$t\")) +
           (SELECT count(*) FROM (SELECT * FROM b.\"$t\" EXCEPT SELECT * FROM main.\"$t\"));")
  [[ "$n" == 0 ]] || echo "table $t: $n rows differ" >> "$report"
done
n=$(sqlite3 "$work/after.db" "ATTACH '$work/before.db' AS b;
  SELECT (SELECT count(*) FROM (SELECT * FROM main.meta EXCEPT SELECT * FROM b.meta) WHERE key <> 'report_secret') +
         (SELECT count(*) FROM (SELECT * FROM b.meta EXCEPT SELECT * FROM main.meta));")
[[ "$n" == 0 ]] || echo "table meta: $n rows differ" >> "$report"
for t in tokens owner_log; do
  n=$(sqlite3 "$work/after.db" "ATTACH '$work/before.db' AS b;
    SELECT count(*) FROM (SELECT * FROM b.\"$t\" EXCEPT SELECT * FROM main.\"$t\");")
  [[ "$n" == 0 ]] || echo "table $t: $n rows gone or changed" >> "$report"
done
expected="new transaction: Maya Savings 100 Gift $today
balance: Maya Savings 100"
if [[ "$(cat "$report")" != "$expected" ]]; then
  echo "--- expected:" >&2
  echo "$expected" >&2
  echo "--- found:" >&2
  cat "$report" >&2
  fail "the database changed otherwise than by the one deposit"
fi
echo "window journey: passed in $(($(date +%s) - started)) s (pictures and log in $out)"
