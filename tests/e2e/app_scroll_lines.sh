#!/usr/bin/env bash
# End-to-end scrolling with the real binary in tmux: the cursor scrolls an editor window by lines
# (which the program sends as moves of the terminal's scroll region) and by pages, down and up;
# after each step every text row of the window shows the right line, in order.
# Usage: app_scroll_lines.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin scroll app "$@"

# Lines of different lengths, so that no two rows of the window look alike.
for i in $(seq 1 300); do
    printf 'line %03d %s\r\n' "$i" "$(head -c $((i * 7 % 60)) /dev/zero | tr '\0' 'x')"
done > "$work/lines.txt"

# The lines on the window's 21 text rows (screen rows 3 to 23).
shown_lines() { screen | sed -n '3,23p' | grep -o 'line [0-9][0-9][0-9]' || true; }
lines_from() { for i in $(seq "$1" $(($1 + 20))); do printf 'line %03d\n' "$i"; done; }
# Until the window shows lines FIRST to FIRST+20, in order.
wait_window() {
    for _ in $(seq 200); do
        [ "$(shown_lines)" = "$(lines_from "$1")" ] && return 0
        sleep 0.05
    done
    fail "the window does not show lines $1 to $(($1 + 20)) in order"
}
# Until the window shows 21 lines in order from one that is past (or, with "before", ahead of)
# line N; sets `first` to that line.
wait_paged() {
    for _ in $(seq 200); do
        first=$(shown_lines | head -n 1 | cut -d' ' -f2)
        first=$((10#${first:-0}))
        if [ "$(shown_lines)" = "$(lines_from "$first")" ] &&
            { { [ "$2" = past ] && [ "$first" -gt "$1" ]; } ||
              { [ "$2" = before ] && [ "$first" -lt "$1" ]; }; }; then
            return 0
        fi
        sleep 0.05
    done
    fail "the window did not page $2 line $1 with every line in order"
}
keys() {
    local key=$1 count=$2
    for _ in $(seq "$count"); do tm send-keys -t app "$key"; done
}

start_shell "$work"
tm send-keys -t app -l "\"$app\" '' NUL lines.txt '' Y; echo app-exit=\$?"
tm send-keys -t app Enter
wait_window 1

keys Down 50      # 20 moves to the last row, then 30 lines of scrolling
wait_window 31
keys Up 30        # 20 moves to the first row, then 10 lines back
wait_window 21
keys Up 1         # on the first row: one line back
wait_window 20
keys PageDown 2   # the first moves the cursor to the last row, the second scrolls
wait_paged 20 past
keys PageUp 2
wait_paged "$first" before

tm send-keys -t app M-x
wait_text "app-exit=0"
echo "PASS"
