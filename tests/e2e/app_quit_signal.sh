#!/usr/bin/env bash
# End-to-end: told to stop from outside (SIGTERM, SIGHUP) while a file has unsaved changes, the
# editor asks nobody, saves the file (the old version stays as the backup), restores the terminal
# and ends as the signal says. Usage: app_quit_signal.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin quit app "$@"

start_shell "$work"

for signal in TERM HUP; do
    printf 'old\r\n' > "$work/$signal.txt"
    rm -f "$work/$signal.BAK"
    tm send-keys -t app -l "clear; \"$app\" '' NUL $signal.txt '' Y; echo app-exit=\$?"
    tm send-keys -t app Enter
    wait_text "old"
    tm send-keys -t app -l "new "
    wait_text "new old"
    pid=$(pgrep -n -f "kdxedit +NUL $signal.txt")
    [ -n "$pid" ] || fail "no editor process"
    kill -"$signal" "$pid"
    # The shell reports the signal's exit status (128 + its number).
    wait_text "app-exit=$((128 + $(kill -l "$signal")))"
    wait_format '#{alternate_on}' 0
    wait_format '#{cursor_flag}' 1
    cmp -s "$work/$signal.txt" <(printf 'new old\r\n') || fail "$signal: the changes were not saved"
    cmp -s "$work/$signal.BAK" <(printf 'old\r\n') || fail "$signal: the old version is not the backup"
done
echo "PASS"
