#!/usr/bin/env bash
# Runs a command on an X server of its own, for tests that need OpenGL (Mesa's software renderer
# draws on it). Xvfb picks a display no other server holds and writes its number once it
# accepts clients, so tests run side by side, and beside other servers, never share one.
# WithXvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed; bash tools/ostivo.sh test installs it" >&2; exit 1; }
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 200); do
  [ -s "$number" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
display=$(head -n 1 "$number")
[ -n "$display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$display "$@"
