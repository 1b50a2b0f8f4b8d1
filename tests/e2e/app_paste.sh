#!/usr/bin/env bash
# End-to-end test of pasting with the real binary in tmux: lines pasted with tmux's paste-buffer
# (bracketed, since the editor asks for it) into a file with auto-indent on arrive exactly as
# pasted, and one Ctrl+U takes them back; a copy reaches tmux's clipboard through OSC 52.
# Usage: app_paste.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin paste app "$@"

start_shell "$work"
# tmux takes what programs send with OSC 52 into its own paste buffers.
tm set -s set-clipboard on
tm send-keys -t app -l "env -u KDXEDIT_OSC52 \"$app\" '' NUL code.txt '' Y; echo app-exit=\$?"
tm send-keys -t app Enter
# The command line shows the name too: wait for the editor's own indicator.
wait_text " 1:1 "

# Auto-indent on (Ctrl+O); a line that starts with two blanks, Enter indents the next one.
tm send-keys -t app C-o
tm send-keys -t app -l "  if x:"
tm send-keys -t app Enter
# The cursor goes left and back, so the paste starts an undo record of its own.
tm send-keys -t app Left Right
wait_text " 2:3 "

# Three lines, the middle one indented deeper: typed keys would be indented again on each line.
tm set-buffer -b lines "a = 1
    b = 2
c = 3"
tm paste-buffer -p -b lines -t app
wait_text "c = 3"
tm send-keys -t app F2
wait_file "$work/code.txt" "c = 3"
cmp -s "$work/code.txt" <(printf '  if x:\n  a = 1\n    b = 2\nc = 3') ||
    fail "pasted text saved as: $(od -c "$work/code.txt" | head -5)"

# One Ctrl+U removes the whole paste.
tm send-keys -t app C-u
wait_gone "b = 2"
tm send-keys -t app F2
for _ in $(seq 200); do
    cmp -s "$work/code.txt" <(printf '  if x:\n  ') && break
    sleep 0.05
done
cmp -s "$work/code.txt" <(printf '  if x:\n  ') ||
    fail "after undo the file is: $(od -c "$work/code.txt" | head -5)"

# Copy the first line (block from the start of the text to the start of line 2): it reaches
# tmux's clipboard with a LF line end.
tm send-keys -t app C-q r C-k b Down C-k k
for _ in $(seq 200); do
    [ "$(tm show-buffer 2>/dev/null)" = "  if x:" ] && break
    sleep 0.05
done
[ "$(tm show-buffer)" = "  if x:" ] || fail "tmux's clipboard holds: $(tm show-buffer | od -c | head)"
tm save-buffer "$work/clip"
cmp -s "$work/clip" <(printf '  if x:\n') || fail "the copy is: $(od -c "$work/clip")"

tm send-keys -t app M-x
wait_text "app-exit=0"
wait_format '#{alternate_on}' 0
echo "PASS"
