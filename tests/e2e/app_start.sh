#!/usr/bin/env bash
# End-to-end test of the editor on the real terminal: starts build/kdxedit in a tmux pane,
# opens the File menu with Alt+F, reads the screen, leaves with Alt+X and checks that the terminal
# is restored. Usage: app_start.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin app app "$@"

start_shell "$work"

# Parameters: no home directory, the default wildcard, no start file, no list file, no About box.
tm send-keys -t app -l "\"$app\" '' NUL NUL '' Y; echo app-exit=\$?"
tm send-keys -t app Enter
wait_text "F10 Menu"
wait_format '#{alternate_on}' 1
screen | head -1 | grep -qE 'File +Edit +Search +Window +Default +Help +Reference' \
    || fail "the menu bar is not on the top line"

tm send-keys -t app M-f
wait_text "Change Directory"
# The first item is highlighted: the status line shows its hint.
wait_text "Create a new file"
tm send-keys -t app Escape
tm send-keys -t app Escape
tm send-keys -t app M-x
wait_text "app-exit=0"
wait_format '#{alternate_on}' 0
wait_format '#{cursor_flag}' 1
wait_format '#{mouse_sgr_flag}#{mouse_button_flag}' 00
echo "PASS"
