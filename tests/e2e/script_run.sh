#!/usr/bin/env bash
# Plays the lobby script on the headless game against the embedded server and
# checks that it passes and writes its screenshots, that the same script gives
# the same pictures twice, and that a failing expectation exits non-zero. The
# pictures compared are of the machine a new player is led into: the lobby
# itself comes after the first visit, whose losing spin shows a near-miss the
# game draws at random (and so lasts a little longer or shorter), and the
# lobby's bobbing lucky-bonus button follows the frames since the start.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # data dir, script, screenshot dir
  "$game" --headless --data-dir "$1" --script "$2" --screenshot "$3" --seed 5 >"$1.log" 2>&1
}

run "$work/a" "$here/lobby.script" "$work/shots_a" || { echo "the lobby script failed:"; tail -20 "$work/a.log"; exit 1; }
for name in first_machine lobby lobby_coming_soon lobby_sound_off lobby_machine_theme_1; do
  [ -s "$work/shots_a/$name.png" ] || { echo "missing screenshot $name"; exit 1; }
done

run "$work/b" "$here/lobby.script" "$work/shots_b" || { echo "the second lobby run failed"; tail -20 "$work/b.log"; exit 1; }
cmp -s "$work/shots_a/first_machine.png" "$work/shots_b/first_machine.png" ||
  { echo "two runs gave different pictures of the first machine"; exit 1; }

if run "$work/c" "$here/lobby_fails.script" "$work/shots_c"; then
  echo "a failing expectation did not make the run fail"; exit 1
fi
grep -q "expected" "$work/c.log" || { echo "the failure did not say what was expected:"; tail -5 "$work/c.log"; exit 1; }
echo "scripted runs: ok"
