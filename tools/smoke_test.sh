#!/usr/bin/env bash
# smoke_test.sh <program> <caption>: starts the program under a real X server (Xvfb) in an
# empty folder and waits for its first window to appear with the caption (a regular expression).
set -euo pipefail
program="$(realpath "$1")"
caption="$2"

work="$(mktemp -d)"
trap 'kill "$app" "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

(cd "$work" && exec env -u QT_QPA_PLATFORM "$program" >"$work/program.log" 2>&1) &
app=$!

if timeout 20 xdotool search --sync --name "$caption" >/dev/null; then
    echo "$(basename "$program"): window \"$caption\" is up"
    exit 0
fi
echo "$(basename "$program"): no window \"$caption\" within 20 s" >&2
cat "$work/program.log" >&2
exit 1
