#!/usr/bin/env bash
# End-to-end test of the views on the real terminal: runs the views demo in a tmux window,
# resizes the window smaller and larger, and checks that the application follows the new size
# (status line on the last row, the front window's frame whole and inside the screen), then
# quits with Alt+X. Usage: views_resize.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: views_resize.sh BUILD_DIR}" && pwd)
demo="$build/tools/viewsdemo"
[ -x "$demo" ] || { echo "FAIL: $demo is missing"; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

socket="kdx-e2e-views-$$"
pane=demo
source "$(dirname "$0")/lib/tmux.sh"
trap 'tm kill-server 2>/dev/null || true' EXIT

# Waits until the screen is width x height with the status line on its last row and the active
# window's frame complete: a top line from "╔" to "╗" and a bottom line from "╚" to "┘" (a corner
# outside the screen would not show).
wait_layout() {
    local width=$1 height=$2
    for _ in $(seq 200); do
        local text rows last
        text=$(screen)
        rows=$(printf '%s\n' "$text" | wc -l)
        last=$(printf '%s\n' "$text" | sed -n "${height}p")
        if [ "$rows" -eq "$height" ] && [[ "$last" == *"Alt-X Exit"* ]] &&
            printf '%s\n' "$text" | grep -q '╔═\[■\].*═╗' &&
            printf '%s\n' "$text" | grep -q '╚.*─┘' &&
            [ "$(tm display -p -t demo '#{pane_width}')" = "$width" ]; then
            return 0
        fi
        sleep 0.05
    done
    fail "layout for ${width}x${height} not reached"
}

tm new-session -d -s demo -x 80 -y 25 "env LANG=C.UTF-8 sh -c '\"$demo\"; echo demo-exit=\$?; sleep 60'"
wait_text "Window 3"
wait_layout 80 25

tm resize-window -t demo -x 50 -y 15
wait_layout 50 15

tm resize-window -t demo -x 100 -y 40
wait_layout 100 40

# Tiling in the new size still works, then Alt+X ends the run cleanly.
tm send-keys -t demo F4
wait_text "Window 1"
tm send-keys -t demo M-x
wait_text "demo-exit=0"
echo "PASS"
