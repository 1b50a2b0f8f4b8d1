#!/usr/bin/env bash
# End-to-end test of the DOS shell command on the real terminal: the views demo leaves full-screen
# mode, shows its message and runs the command interpreter named by COMSPEC; typing exit brings
# the desktop back, redrawn. Usage: views_shell.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: views_shell.sh BUILD_DIR}" && pwd)
demo="$build/tools/viewsdemo"
[ -x "$demo" ] || { echo "FAIL: $demo is missing"; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

socket="kdx-e2e-shell-$$"
pane=demo
source "$(dirname "$0")/lib/tmux.sh"
trap 'tm kill-server 2>/dev/null || true' EXIT

tm new-session -d -s demo -x 80 -y 25 \
    "env COMSPEC=/bin/sh PS1='shell> ' SHELL=/bin/false sh -c '\"$demo\"; echo demo-exit=\$?; sleep 60'"
wait_text "Window 3"
wait_format '#{alternate_on}' 1

tm send-keys -t demo F9
wait_format '#{alternate_on}' 0
wait_text "Type exit to return."
wait_text "shell>"
tm send-keys -t demo -l "echo inside-\$((6*7))"
tm send-keys -t demo Enter
wait_text "inside-42"
tm send-keys -t demo -l "exit"
tm send-keys -t demo Enter
wait_format '#{alternate_on}' 1
wait_text "Window 3"
wait_text "Alt-X Exit"

tm send-keys -t demo M-x
wait_text "demo-exit=0"
echo "PASS"
