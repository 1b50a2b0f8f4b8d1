#!/usr/bin/env bash
# End-to-end test of the real terminal driver: runs the key demo in a tmux pane, types keys and
# mouse reports into it, reads the decoded names back from the screen, and checks that the
# terminal is restored (main screen, cursor visible, mouse off, echo on) after Alt+X and after
# SIGTERM. Usage: driver_demo.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: driver_demo.sh BUILD_DIR}" && pwd)
demo="$build/tools/keydemo"
[ -x "$demo" ] || { echo "FAIL: $demo is missing"; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

socket="kdx-e2e-driver-$$"
pane=demo
source "$(dirname "$0")/lib/tmux.sh"
trap 'tm kill-server 2>/dev/null || true' EXIT

expect_lines() {
    for line in "$@"; do wait_text "$line"; done
}
# Checks the terminal is back to normal after the demo ended with the given exit status.
expect_restored() {
    wait_text "demo-exit=$1"
    wait_format '#{alternate_on}' 0
    wait_format '#{cursor_flag}' 1
    wait_format '#{mouse_sgr_flag}#{mouse_button_flag}' 00
    wait_format '#{wrap_flag}' 1
    # Echo and line editing are back: the typed command shows before its output.
    tm send-keys -t demo -l "echo restored-$1"
    tm send-keys -t demo Enter
    for _ in $(seq 200); do
        [ "$(screen | grep -c "restored-$1")" -ge 2 ] && break
        sleep 0.05
    done
    [ "$(screen | grep -c "restored-$1")" -ge 2 ] || fail "the shell does not echo after the demo"
    tm send-keys -t demo -l "clear"
    tm send-keys -t demo Enter
}
start_demo() {
    # Through a shell without job control, so that a stop leaves the terminal to nobody and
    # SIGCONT continues the demo in the foreground.
    tm send-keys -t demo -l "sh -c 'ulimit -c 0; \"$demo\"; echo demo-exit=\$?'"
    tm send-keys -t demo Enter
    wait_text "KDX key demo"
    wait_format '#{alternate_on}' 1
    wait_format '#{cursor_flag}' 1
}

tm new-session -d -s demo -x 100 -y 40 "env PS1='$ ' SHELL=/bin/sh sh"
tm set -g escape-time 10
wait_text '$'

# --- normal run, ended by Alt+X ---------------------------------------------------------------
start_demo
tm send-keys -t demo F1 F5 S-F5 F12 C-k C-q C-s C-z C-c C-v Up C-Left Home End IC DC PPage \
    NPage BTab Tab Enter BSpace M-a M-1
tm send-keys -t demo -l 'é│'
expect_lines "key F1 code=3B00 shift=-" "key F5 code=3F00" "key Shift+F5 code=5800 shift=Shift" \
    "key F12 code=8600" "key Ctrl+K code=250B shift=Ctrl" "key Ctrl+Q code=1011" \
    "key Ctrl+S code=1F13" "key Ctrl+Z code=2C1A" "key Ctrl+C code=2E03" "key Ctrl+V code=2F16" \
    "key Up code=4800" "key Ctrl+Left code=7300 shift=Ctrl" "key Home code=4700" \
    "key End code=4F00" "key Ins code=5200" "key Del code=5300" "key PgUp code=4900" \
    "key PgDn code=5100" "key Shift+Tab code=0F00" "key Tab code=0F09" "key Enter code=1C0D" \
    "key Backspace code=0E08" "key Alt+A code=1E00 shift=Alt" "key Alt+1 code=7800" \
    "key 'é' code=0082 shift=-" "key '│' code=00B3"
# A lone ESC is the Esc key once the wait after it runs out.
tm send-keys -t demo Escape
expect_lines "key Esc code=011B shift=-"

# Mouse reports as the terminal sends them (SGR): press, drag, release, wheel, a double click.
sgr() { tm send-keys -t demo -l $'\e[<'"$1"; }
sgr '0;10;5M'
sgr '32;12;5M'
sgr '0;12;5m'
sgr '65;3;4M'
expect_lines "mouse down x=9 y=4 buttons=L shift=-" "mouse move x=11 y=4 buttons=L" \
    "mouse up x=11 y=4 buttons=- shift=-" "mouse wheel down x=2 y=3"
sgr '2;30;8M'
sgr '2;30;8m'
sgr '2;30;8M'
sgr '2;30;8m'
expect_lines "mouse down x=29 y=7 buttons=R shift=- double"

tm resize-window -t demo -x 90 -y 30
expect_lines "resize 90x30"

# Stopped from outside (SIGTSTP), the demo gives the terminal back; continued, it redraws.
pid=$(screen | sed -n 's/.*KDX key demo  pid \([0-9][0-9]*\).*/\1/p' | head -n 1)
[ -n "$pid" ] || fail "no pid on the demo's title line"
kill -TSTP "$pid"
wait_format '#{alternate_on}' 0
wait_format '#{cursor_flag}' 1
wait_format '#{mouse_sgr_flag}' 0
kill -CONT "$pid"
wait_format '#{alternate_on}' 1
expect_lines "redraw"
tm send-keys -t demo F2
expect_lines "key F2 code=3C00"

# F9 runs a shell with the terminal restored; after it exits the demo repaints and reads keys.
tm send-keys -t demo F9
wait_text "Type exit to return"
wait_format '#{alternate_on}' 0
wait_format '#{cursor_flag}' 1
tm send-keys -t demo -l "echo in-the-child-\$((6*7))"
tm send-keys -t demo Enter
wait_text "in-the-child-42"
tm send-keys -t demo C-c  # for the child: must not end the demo
tm send-keys -t demo -l "exit"
tm send-keys -t demo Enter
wait_format '#{alternate_on}' 1
expect_lines "back from the shell"
tm send-keys -t demo F3
expect_lines "key F3 code=3D00"

tm send-keys -t demo M-x
expect_restored 0

# --- runs ended by signals: the quit signals, the other signals that end a process by default,
# a crash and an abort -----------------------------------------------------------------------
for ending in TERM:143 HUP:129 INT:130 QUIT:131 USR1:138 USR2:140 ALRM:142 XCPU:152 SEGV:139 \
    ABRT:134; do
    start_demo
    pid=$(screen | sed -n 's/.*KDX key demo  pid \([0-9][0-9]*\).*/\1/p' | head -n 1)
    [ -n "$pid" ] || fail "no pid on the demo's title line"
    kill -"${ending%%:*}" "$pid"
    expect_restored "${ending##*:}"
done

echo "PASS"
