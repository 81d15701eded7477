#!/usr/bin/env bash
# Starts the reference server alone on a free loopback port and checks that it
# answers a bare "upgrade/check" with the missing-parameter envelope and a
# signed one with the upgrade answer.
set -euo pipefail
server=$1
data=$(mktemp -d)
log="$data/server.log"
"$server" --listen 127.0.0.1:0 --data-dir "$data/srv" >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$data"' EXIT

base=""
for _ in $(seq 1 100); do
  base=$(grep -oE 'http://127\.0\.0\.1:[0-9]+/api/' "$log" | head -n 1 || true)
  [ -n "$base" ] && break
  sleep 0.05
done
[ -n "$base" ] || { echo "the server printed no address:"; cat "$log"; exit 1; }

answer=$(curl -sS "${base}upgrade/check")
echo "bare: $answer"
echo "$answer" | grep -q "\"code\":1003" || { echo "expected the missing-parameter code 1003"; exit 1; }

secret=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["auth_key"])' "$data/srv/server-settings.json")
stamp=$(date +%s)
pairs="bundle_id=com.reelhouse.game&timestamp=${stamp}&udid=e2e-device&version=22"
signature=$(printf '%s%s' "$pairs" "$secret" | sha1sum | cut -d' ' -f1)
answer=$(curl -sS "${base}upgrade/check?${pairs}&signature=${signature}")
echo "signed: $answer"
echo "$answer" | grep -q '"code":0' || { echo "expected a successful envelope"; exit 1; }
echo "$answer" | grep -q '"upgrade":0' || { echo "expected upgrade 0"; exit 1; }
echo "server alone: ok"
