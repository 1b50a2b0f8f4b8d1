#!/usr/bin/env bash
# End-to-end editing session with the real binary in tmux: open a file from the command line,
# type, save with F2 (a .BAK backup appears), search and replace through the dialogs answering
# the replace question, close the modified window answering the save question, then Alt+X.
# Usage: app_edit_session.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin edit app "$@"

printf 'hello world\r\n' > "$work/notes.txt"
start_shell "$work"
tm send-keys -t app -l "\"$app\" '' NUL notes.txt '' Y; echo app-exit=\$?"
tm send-keys -t app Enter
wait_text "hello world"
wait_text "notes.txt"

# Type at the start of the text and save: the old version becomes notes.BAK.
tm send-keys -t app -l "abc "
wait_text "abc hello world"
tm send-keys -t app F2
wait_file "$work/notes.BAK" "hello world"
wait_file "$work/notes.txt" "abc hello world"
cmp -s "$work/notes.BAK" <(printf 'hello world\r\n') || fail "the backup is not the old file"

# Search & Replace: world -> there, answering Yes to the replace question.
tm send-keys -t app M-s
wait_text "Repeat Find/Search"
tm send-keys -t app s
wait_text "Search And Replace Text"
tm send-keys -t app -l "world"
tm send-keys -t app Tab
tm send-keys -t app -l "there"
tm send-keys -t app Enter
wait_text "Replace This Occurence?"
tm send-keys -t app y
wait_text "abc hello there"

# Close the modified window: the save question; Yes saves it.
tm send-keys -t app M-F3
wait_text "been modified. Save?"
tm send-keys -t app y
wait_file "$work/notes.txt" "abc hello there"
wait_gone "abc hello there"

tm send-keys -t app M-x
wait_text "app-exit=0"
wait_format '#{alternate_on}' 0
wait_format '#{cursor_flag}' 1
echo "PASS"
