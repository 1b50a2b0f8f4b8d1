# Shared helpers of the tmux end-to-end tests. The sourcing script sets `socket` (a tmux server
# of its own) and `pane` (the target it types into and reads) first. Every wait polls for up to
# 10 s, so a slow machine does not fail a test and a broken one does not hang it.

tm() { tmux -L "$socket" -f /dev/null "$@"; }
screen() { tm capture-pane -p -t "$pane"; }
fail() {
    echo "FAIL: $*"
    echo "--- screen:"
    screen || true
    exit 1
}
# Until the screen shows the text.
wait_text() {
    for _ in $(seq 200); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "timed out waiting for: $1"
}
# Until the screen no longer shows the text.
wait_gone() {
    for _ in $(seq 200); do
        screen | grep -qF -- "$1" || return 0
        sleep 0.05
    done
    fail "still on the screen: $1"
}
# Until a tmux format of the pane has the value.
wait_format() {
    local value=""
    for _ in $(seq 200); do
        value=$(tm display -p -t "$pane" "$1")
        [ "$value" = "$2" ] && return 0
        sleep 0.05
    done
    fail "$1 is '$value', expected '$2'"
}
# Until the file exists and holds the text.
wait_file() {
    for _ in $(seq 200); do
        [ -f "$1" ] && grep -qF -- "$2" "$1" && return 0
        sleep 0.05
    done
    fail "$1 does not hold: $2"
}
# Starts the tmux server with one 80x25 pane running a plain shell in the given directory.
start_shell() {
    tm new-session -d -s "$pane" -x 80 -y 25 -c "$1" "env PS1='$ ' SHELL=/bin/sh sh"
    tm set -g escape-time 10
    wait_text '$'
}
# The set-up every test of the editor shares: `build` (the build folder given as the first
# argument), `app` (the program in it), a tmux server of the test's own named after it, the pane
# name, a fresh temporary folder `work`, and the clean-up of both on exit.
# Usage: e2e_begin NAME PANE "$@"
e2e_begin() {
    local name=$1
    pane=$2
    shift 2
    build=$(cd "${1:?usage: $name BUILD_DIR}" && pwd)
    app="$build/kdxedit"
    [ -x "$app" ] || { echo "FAIL: $app is missing"; exit 1; }
    command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }
    socket="kdx-e2e-$name-$$"
    work=$(mktemp -d)
    trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
}
