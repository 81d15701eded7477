#!/usr/bin/env bash
# The player's data folder and everything the game writes into it are
# owner-only (folders 0700, files 0600): on a fresh folder without a word, and
# on an older folder open to others after one stderr line saying so.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 022  # what a desktop session usually has

open_entries() {  # the entries of the folder that group or others may use
  find "$1" \( -type d -o -type f \) -perm /077 -print
}

run() {  # data dir, log file
  if ! "$game" --headless --simulated --frames 400 --data-dir "$1" --seed 3 >"$2.out" 2>"$2"; then
    echo "the game exited non-zero:"; tail -20 "$2"; exit 1
  fi
}

run "$work/fresh" "$work/fresh.err"
[ -f "$work/fresh/prefs.db" ] || { echo "the game wrote no prefs into the fresh folder"; exit 1; }
open=$(open_entries "$work/fresh")
[ -z "$open" ] || { echo "entries open to others in a fresh data folder:"; echo "$open"; ls -laR "$work/fresh"; exit 1; }
if grep -q "owner-only" "$work/fresh.err"; then echo "a fresh folder needed narrowing:"; grep "owner-only" "$work/fresh.err"; exit 1; fi

# An older folder someone left open: the game narrows it and says so once.
mkdir -p "$work/old/url_pictures"
chmod 0755 "$work/old" "$work/old/url_pictures"
echo '{}' >"$work/old/settings.json"
chmod 0644 "$work/old/settings.json"
run "$work/old" "$work/old.err"
open=$(open_entries "$work/old")
[ -z "$open" ] || { echo "entries still open to others:"; echo "$open"; exit 1; }
lines=$(grep -c "^reelhouse: .*owner-only" "$work/old.err" || true)
[ "$lines" = 1 ] || { echo "expected one line about narrowing the folder, found $lines:"; tail -20 "$work/old.err"; exit 1; }
run "$work/old" "$work/again.err"
if grep -q "owner-only" "$work/again.err"; then echo "the folder needed narrowing again"; exit 1; fi
# A data folder that is a file: one line saying so, and the game does not start.
echo "not a folder" >"$work/plain_file"
rc=0
"$game" --headless --frames 1 --data-dir "$work/plain_file" >"$work/file.out" 2>"$work/file.err" || rc=$?
[ "$rc" = 1 ] || { echo "a file as data folder exited $rc, expected 1"; cat "$work/file.err"; exit 1; }
grep -q "^reelhouse: cannot use the data folder .*plain_file" "$work/file.err" || { echo "no line about the data folder:"; cat "$work/file.err"; exit 1; }
echo "data folder: ok"
