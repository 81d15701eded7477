#!/usr/bin/env bash
# Bad command lines are usage errors: exit code 2 and one line on stderr saying
# why, before anything is opened. Then the game plays against an address where
# no server listens: one line on stderr names that address and why it failed,
# with the log off and on.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

usage_error() {  # words the line must hold, then the arguments
  local expected=$1 rc=0
  shift
  "$game" --headless --frames 1 --data-dir "$work/untouched" "$@" >"$work/out" 2>"$work/err" || rc=$?
  local shown="reelhouse $*"
  if [ "$rc" != 2 ]; then echo "$shown: exit code $rc, expected 2"; cat "$work/err"; exit 1; fi
  if [ "$(wc -l <"$work/err")" != 1 ]; then echo "$shown: expected one line on stderr:"; cat "$work/err"; exit 1; fi
  if ! grep -qF -- "$expected" "$work/err"; then echo "$shown: the line does not say \"$expected\":"; cat "$work/err"; exit 1; fi
  if [ -e "$work/untouched" ]; then echo "$shown: the data folder was made"; exit 1; fi
}

usage_error "needs an http:// or https:// address" --server ""
usage_error "needs an http:// or https:// address" --server ftp://nowhere
usage_error "needs an http:// or https:// address" --server nowhere:8080
usage_error "names no host" --server http://
usage_error "names no host" --server https:///api/
usage_error "names no host" --server http://:8080
usage_error "has a bad port" --server http://127.0.0.1:80x
usage_error "has a bad port" --server http://127.0.0.1:99999
usage_error "user name or password" --server http://player:hunter2@127.0.0.1:8080
usage_error "space or a control character" --server "http://127.0.0.1 :8080"
usage_error "--server needs a value" --server
usage_error "unknown option --sever" --sever http://127.0.0.1:8080
usage_error "--frames needs a whole number" --frames many
usage_error "--frame-rate needs a whole number of frames a second, 10 to 240" --frame-rate 5
usage_error "--frame-rate needs a whole number of frames a second, 10 to 240" --frame-rate fast

# A loopback port nobody listens on.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
for log in --log ""; do
  rc=0
  "$game" --headless --simulated --frames 300 --data-dir "$work/player" --server "http://127.0.0.1:$port" $log \
    >"$work/out" 2>"$work/err" || rc=$?
  if [ "$rc" != 0 ]; then echo "the run against a missing server exited $rc:"; tail -20 "$work/err"; exit 1; fi
  lines=$(grep -c "^reelhouse: .*http://127\.0\.0\.1:$port/api/upgrade/check" "$work/err" || true)
  if [ "$lines" != 1 ]; then
    echo "expected one line naming the failed address (log: ${log:-off}), found $lines:"; tail -20 "$work/err"; exit 1
  fi
done
echo "command line: ok"
