#!/usr/bin/env bash
# Plays the slot visit script on the headless game against the embedded server
# and checks that it passes and leaves its screenshots.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$game" --headless --data-dir "$work/data" --script "$here/slots_visit.script" --screenshot "$work/shots" \
    --seed 5 >"$work/run.log" 2>&1; then
  echo "the slot visit script failed:"; tail -20 "$work/run.log"; exit 1
fi
for name in slots_open slots_spinning slots_jackpot slots_visit_ends_on_the_wheel; do
  [ -s "$work/shots/$name.png" ] || { echo "missing screenshot $name"; exit 1; }
done
echo "slot visit: ok"
