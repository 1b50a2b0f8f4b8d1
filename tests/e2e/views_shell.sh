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
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true' EXIT

screen() { tm capture-pane -p -t demo; }
fail() {
    echo "FAIL: $*"
    echo "--- screen:"
    screen || true
    exit 1
}
wait_text() {
    for _ in $(seq 200); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "timed out waiting for: $1"
}
wait_format() {
    local value=""
    for _ in $(seq 200); do
        value=$(tm display -p -t demo "$1")
        [ "$value" = "$2" ] && return 0
        sleep 0.05
    done
    fail "$1 is '$value', expected '$2'"
}

tm new-session -d -s demo -x 80 -y 25 \
    "env COMSPEC=/bin/sh PS1='shell> ' SHELL=/bin/false sh -c '\"$demo\"; echo demo-exit=\$?; sleep 60'"
wait_text "Window 3"
wait_format '#{alternate_on}' 1

tm send-keys -t demo F9
wait_format '#{alternate_on}' 0
wait_text "Type EXIT to return."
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
