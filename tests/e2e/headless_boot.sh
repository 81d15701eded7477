#!/usr/bin/env bash
# Starts the game headless for 120 frames on a fresh data folder with the log on,
# and checks that it exits 0 after logging the start-up of its managers; then
# starts it again for longer and checks that it logs in to the embedded server
# and reaches the playing state.
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

log="$data/run.log"
if ! "$game" --headless --frames 120 --data-dir "$data/player" --log >"$log" 2>&1; then
  echo "the game exited non-zero:"; cat "$log"; exit 1
fi

expect() {
  if ! grep -qF -- "$1" "$log"; then
    echo "missing log line: $1"; echo "--- log ---"; cat "$log"; exit 1
  fi
}
expect ">>>>>reelhouse started"
expect "Awake Completed!"
expect ">>>>>APIManager Awake Completed!"
expect ">>>>>reelhouse stopped after 120 frames"

log="$data/run2.log"
if ! "$game" --headless --frames 400 --data-dir "$data/player" --log >"$log" 2>&1; then
  echo "the second run exited non-zero:"; cat "$log"; exit 1
fi
expect "user/auto_login"
expect ">>>>>login chain complete, state: config"

# Without a display and without --headless the game says so in one line and stops.
log="$data/run3.log"
if env -u DISPLAY -u WAYLAND_DISPLAY "$game" --frames 5 --data-dir "$data/player" >"$log" 2>&1; then
  echo "the game started without a display"; cat "$log"; exit 1
fi
expect "run with --headless, or under xvfb-run"
echo "headless boot: ok"
