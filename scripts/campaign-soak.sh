#!/usr/bin/env bash
# Restarts a level again and again in one campaign window (Enter builds it
# afresh, Space plays it a moment, Escape leaves it) and prints the game's
# resident memory after the first restart and after the last: a level change
# that kept anything of the level before would grow it.
#
#   scripts/campaign-soak.sh [restarts] [game]   (default 50, build/tarnwick)
#   LEVEL=l2.txt scripts/campaign-soak.sh        another bundled level (l3.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
restarts=${1:-50}
game=$(readlink -f "${2:-build/tarnwick}")

if [[ -z "${TARNWICK_SOAK_INNER:-}" ]]; then
  # A display of its own: keys sent there reach nothing else.
  exec env TARNWICK_SOAK_INNER=1 LIBGL_ALWAYS_SOFTWARE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$restarts" "$game"
fi

work=$(mktemp -d)
game_pid=
cleanup() {
  if [[ -n "$game_pid" ]]; then kill "$game_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "${LEVEL:-l3.txt}" >"$work/list.txt"
cd "$root/data"
XDG_DATA_HOME=$work XDG_CONFIG_HOME=$work TARNWICK_SOUND=0 "$game" --campaign="$work/list.txt" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(xdotool search --sync --name '^Tarnwick$' | head -n 1)
xdotool windowfocus --sync "$window"

rss() { awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status"; }
# Waits for the game's n-th "Level" line: the level is built.
wait_level() {
  for _ in $(seq 600); do
    if [[ $(grep -c '^Level ' "$work/out") -ge $1 ]]; then return 0; fi
    sleep 0.05
  done
  echo "the game did not start level $1" >&2
  cat "$work/err" >&2
  exit 1
}

first=
for n in $(seq "$restarts"); do
  xdotool key Return
  wait_level "$n"
  xdotool key space
  sleep 0.3
  xdotool key Escape
  sleep 0.1
  if [[ -z "$first" ]]; then first=$(rss); fi
done
last=$(rss)
echo "resident memory after restart 1: $first kB; after restart $restarts: $last kB"
