#!/usr/bin/env bash
# End-to-end test of the accessories with the real binary in tmux: the ASCII table, the
# calculator and the calendar open from the system menu (Alt+Space), answer a few keys and close
# with Alt+F3; the mouse options dialog opens from the Default menu and closes with Esc.
# Usage: app_accessories.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin accessories app "$@"

start_shell "$work"
tm send-keys -t app -l "\"$app\" '' NUL NUL '' Y; echo app-exit=\$?"
tm send-keys -t app Enter
wait_text "F10 Menu"

# Picks an item of the system menu (Alt+Space) by its letter and waits for the text.
system_menu() {
    tm send-keys -t app M-Space
    wait_text "SCII Table"
    tm send-keys -t app "$1"
    wait_text "$2"
}

# ASCII table: typing a character selects it.
system_menu a "ASCII Chart"
wait_text "ASCII character table"
tm send-keys -t app -l "A"
wait_text "Char: A Decimal:  65 Hex: 41"
tm send-keys -t app End
wait_text "Decimal: 255 Hex: FF"
tm send-keys -t app M-F3
wait_gone "ASCII Chart"

# Calculator: keys go to the readout; Esc deletes a digit instead of closing the window.
system_menu c "Calculator"
tm send-keys -t app -l "123+3219"
wait_text "3219"
tm send-keys -t app Escape
wait_gone "3219"
tm send-keys -t app -l "="
wait_text " 444 "
tm send-keys -t app M-F3
wait_gone " 444 "

# Calendar: opens on this month; "+" pages to the next.
this_month=$(LC_ALL=C date '+%B')
next_month=$(LC_ALL=C date -d "$(date +%Y-%m-15) +1 month" '+%B')
system_menu l "Su Mo Tu We Th Fr Sa"
wait_text "$this_month"
tm send-keys -t app -l "+"
wait_text "$next_month"
tm send-keys -t app M-F3
wait_gone "Su Mo Tu We Th Fr Sa"

# Mouse options: a modal dialog that Esc closes.
tm send-keys -t app M-d
wait_text "Mouse Settings"
tm send-keys -t app m
wait_text "Reverse mouse buttons"
wait_text "Fast       Medium      Slow"
tm send-keys -t app Right
tm send-keys -t app Escape
wait_gone "Reverse mouse buttons"

tm send-keys -t app M-x
wait_text "app-exit=0"
wait_format '#{alternate_on}' 0
echo "PASS"
