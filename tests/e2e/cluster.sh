#!/usr/bin/env bash
# scripts/cluster with two servers behind nginx in a folder of the test's own:
# a signed request through the proxy is answered, an account made through it
# is seen by both servers (one database), the proxy never forwards the admin
# paths while each server's own port still serves them, and stop ends every
# process it started.
set -euo pipefail
server=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
chmod 0755 "$work"  # the database and proxy users must reach their folders below it
export REELHOUSE_CLUSTER_DIR="$work/cluster" REELHOUSE_SERVER_BINARY="$server" REELHOUSE_CLUSTER_PORT=free
trap '"$repo/scripts/cluster" stop >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

fail() {
  echo "cluster: $*"
  exit 1
}

"$repo/scripts/cluster" start 2
proxy="http://127.0.0.1:$(cat "$work/cluster/proxy-port")"
mapfile -t ports <"$work/cluster/servers.txt"
[ "${#ports[@]}" -eq 2 ] || fail "expected two server ports, got ${ports[*]}"
secret=$(grep -oE '"auth_key": "[A-Za-z0-9]+"' "$work/cluster/settings.json" | grep -oE '[A-Za-z0-9]{32}')
stamp=$(date +%s)

pairs="bundle_id=com.reelhouse.game&timestamp=${stamp}&udid=e2e-device&version=22"
signature=$(printf '%s%s' "$pairs" "$secret" | sha1sum | cut -d' ' -f1)
answer=$(curl -sS "$proxy/api/upgrade/check?${pairs}&signature=${signature}")
echo "upgrade/check through the proxy: $answer"
echo "$answer" | grep -q '"code":0' || fail "expected a successful envelope"

pairs="bundle_id=com.reelhouse.game&language=en_US&timestamp=${stamp}&udid=e2e-device&version=22"
signature=$(printf '%s%s' "$pairs" "$secret" | sha1sum | cut -d' ' -f1)
body="{\"bundle_id\":\"com.reelhouse.game\",\"language\":\"en_US\",\"timestamp\":\"${stamp}\",\"udid\":\"e2e-device\",\"version\":\"22\",\"signature\":\"${signature}\"}"
answer=$(curl -sS -H 'Content-Type: application/json' -d "$body" "$proxy/api/user/guest")
user=$(echo "$answer" | grep -oE '"user_id":[0-9]+' | head -n 1 | cut -d: -f2)
[ -n "$user" ] || fail "the guest login through the proxy gave no account: $answer"
for port in "${ports[@]}"; do
  answer=$(curl -sS "http://127.0.0.1:$port/admin/player?user_id=$user")
  echo "$answer" | grep -q '"code":0' || fail "server on $port does not see account $user: $answer"
done
echo "account $user is seen by both servers"

for path in "/admin/player?user_id=$user" "//admin/player?user_id=$user" "/%61dmin/player?user_id=$user" \
  "/admin" "/admin/maintenance"; do
  status=$(curl -sS -o /dev/null -w '%{http_code}' -d '{"on":true}' "$proxy$path")
  [ "$status" = 404 ] || fail "the proxy answered $path with $status, not 404"
done
echo "the proxy keeps the admin paths to itself"

pids=$(cat "$work"/cluster/server-*/pid "$work/cluster/nginx/nginx.pid")
"$repo/scripts/cluster" stop
for pid in $pids; do
  if kill -0 "$pid" 2>/dev/null; then
    fail "process $pid still runs after stop"
  fi
done
echo "cluster: ok"
