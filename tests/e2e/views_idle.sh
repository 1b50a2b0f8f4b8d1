#!/usr/bin/env bash
# End-to-end check of the event loop's idle discipline on the real terminal: the views demo sits
# in a tmux window for ten seconds with nothing happening; it must use under 0.1 s of CPU and
# wake up about once a second (counted as voluntary context switches).
# Usage: views_idle.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: views_idle.sh BUILD_DIR}" && pwd)
demo="$build/tools/viewsdemo"
[ -x "$demo" ] || { echo "FAIL: $demo is missing"; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

socket="kdx-e2e-idle-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true' EXIT

tm new-session -d -s demo -x 80 -y 25 "exec \"$demo\""
pid=""
for _ in $(seq 200); do
    pid=$(tm display -p -t demo '#{pane_pid}')
    [ -n "$pid" ] && tm capture-pane -p -t demo | grep -qF "Window 3" && break
    sleep 0.05
done
tm capture-pane -p -t demo | grep -qF "Window 3" || { echo "FAIL: the demo did not start"; exit 1; }
sleep 1

cpu() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status"; }
ticks_per_second=$(getconf CLK_TCK)
cpu0=$(cpu)
sw0=$(switches)
sleep 10
cpu1=$(cpu)
sw1=$(switches)
used=$((cpu1 - cpu0))
wakeups=$((sw1 - sw0))
echo "idle 10 s: cpu ${used}/${ticks_per_second} s, ${wakeups} wake-ups"
# Under 0.1 s of CPU; about one wake-up a second (a little slack for the scheduler).
[ $((used * 10)) -lt "$ticks_per_second" ] || { echo "FAIL: too much CPU while idle"; exit 1; }
[ "$wakeups" -le 15 ] || { echo "FAIL: too many wake-ups while idle"; exit 1; }
tm send-keys -t demo M-x
echo "PASS"
