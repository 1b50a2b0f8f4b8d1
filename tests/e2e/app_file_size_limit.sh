#!/usr/bin/env bash
# End-to-end: a save that goes beyond the file size limit (ulimit -f) fails as a write error
# ("Error writing file") instead of killing the editor; the file, its backup and the directory
# are as they were, and the editor goes on. Usage: app_file_size_limit.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin fsize app "$@"

start_shell "$work"

# 20,000 bytes: more than the limit of 8 blocks (4 or 8 KB, by the shell's block size).
for i in $(seq 1000); do printf 'line %013d\r\n' "$i"; done > "$work/big.txt"
printf 'older\r\n' > "$work/big.BAK"
cp "$work/big.txt" "$work/original"

tm send-keys -t app -l "clear; (ulimit -f 8; exec \"$app\" '' NUL big.txt '' Y); echo app-exit=\$?"
tm send-keys -t app Enter
wait_text "line 0000000000001"
tm send-keys -t app -l "x"
wait_text "xline 0000000000001"
tm send-keys -t app F2
wait_text "Error writing file"
tm send-keys -t app Enter
wait_gone "Error writing file"
# Still running, still modified: quitting asks, and No leaves everything as it was.
tm send-keys -t app M-x
wait_text "Save?"
tm send-keys -t app n
wait_text "app-exit=0"
cmp -s "$work/big.txt" "$work/original" || fail "the file was changed"
cmp -s "$work/big.BAK" <(printf 'older\r\n') || fail "the backup was changed"
leftovers=$(ls -A "$work" | grep -v -x -e big.txt -e big.BAK -e original || true)
[ -z "$leftovers" ] || fail "files left behind: $leftovers"
echo "PASS"
