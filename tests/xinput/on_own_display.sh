#!/usr/bin/env bash
# Runs a command on a virtual display (Xvfb) of its own and returns its exit status. The server
# picks a free display number itself (-displayfd), so runs started side by side never race for one
# as `xvfb-run -a` can (two runs that pick the same number at once).
# Arguments: the screen ("1280x1024x24"), then the command and its arguments.
set -u
screen="$1"; shift
number=$(mktemp)
Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp >"$number" 2>"$number.log" &
server=$!
trap 'kill -TERM $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$number" "$number.log"' EXIT
# A loaded machine may take long to start the server: bounded, not timed.
for _ in $(seq 1200); do
  [ -s "$number" ] && break
  kill -0 $server 2>/dev/null || { echo "Xvfb did not start:"; cat "$number.log"; exit 3; }
  sleep 0.1
done
[ -s "$number" ] || { echo "Xvfb gave no display in 120 s"; exit 3; }
DISPLAY=":$(head -1 "$number")" "$@"
