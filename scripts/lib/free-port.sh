# Sourced by the scripts that start servers of ours on loopback ports.
# free_port prints a loopback port nothing listens on, taken below the
# kernel's range of ephemeral ports, so an outgoing connection of another
# program never takes it between the choice and the bind; a caller still
# retries with another port when its bind fails.

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

free_port() {
  local low=32768 port
  if [ -r /proc/sys/net/ipv4/ip_local_port_range ]; then
    read -r low _ </proc/sys/net/ipv4/ip_local_port_range
  fi
  [ "$low" -gt 12000 ] || low=32768
  for _ in $(seq 1 50); do
    port=$((10000 + RANDOM % (low - 10000)))
    if ! port_in_use "$port"; then
      echo "$port"
      return 0
    fi
  done
  echo "no free port found" >&2
  return 1
}
