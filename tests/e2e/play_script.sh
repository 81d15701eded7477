#!/usr/bin/env bash
# Plays one script on the headless game against the embedded server (a fresh
# data folder, a fixed seed) and checks that it passes and leaves the named
# screenshots. Arguments: the game, the script (beside this file), then the
# names of the screenshots it must write.
set -euo pipefail
game=$1
script=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$game" --headless --data-dir "$work/data" --script "$here/$script" --screenshot "$work/shots" --seed 5 \
    >"$work/run.log" 2>&1; then
  echo "the script $script failed:"; tail -20 "$work/run.log"; exit 1
fi
for name in "$@"; do
  [ -s "$work/shots/$name.png" ] || { echo "$script left no screenshot $name"; exit 1; }
done
echo "$script: ok"
