#!/usr/bin/env bash
# End-to-end test of the kdx launcher, installed into a temporary prefix and run in tmux with a
# temporary HOME: the first start makes the home directory with its desktop file and a link to
# the help file, and opens the one file given without the About box; F1 shows help; the desktop
# saved in one run comes back in the next; three files (one with spaces, one starting with "-"
# after "--") open through a list file that is gone afterwards; a bad option and a failing editor
# give their exit status.
# Usage: kdx_launcher.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin launcher app "$@"
manifest="$build/install_manifest.txt"
# A manifest of a real installation from this build folder is kept through the test.
[ -f "$manifest" ] && cp "$manifest" "$work/manifest.kept"
cleanup() {
    tm kill-server 2>/dev/null || true
    if [ -f "$work/manifest.kept" ]; then cp "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap cleanup EXIT

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir -p "$work/home" "$work/tmp" "$work/files"
kdx_home="$work/home/.local/share/kdxedit"
files="$work/files"

# Runs kdx with the words given (already quoted for the shell) and waits for the full screen.
run_kdx() {
    tm send-keys -t app -l "clear; kdx $1; echo kdx-exit=\$?"
    tm send-keys -t app Enter
    wait_text "F10 Menu"
}
quit() {
    tm send-keys -t app M-x
    wait_text "kdx-exit=0"
    wait_format '#{alternate_on}' 0
}

tm new-session -d -s app -x 80 -y 25 -c "$files" \
    "env -u XDG_DATA_HOME HOME='$work/home' TMPDIR='$work/tmp' PATH='$prefix/bin:$PATH' PS1='$ ' SHELL=/bin/sh sh"
tm set -g escape-time 10
wait_text '$'

# First start, one file: the home directory is made; the file (new, so created empty) opens at
# once, without the About box.
run_kdx "notes.txt"
wait_text "$files/notes.txt"
[ -f "$kdx_home/KDXEDIT.DSK" ] || fail "no KDXEDIT.DSK in $kdx_home"
cmp -s "$kdx_home/KDXEDIT.DSK" "$prefix/share/kdxedit/KDXEDIT.DSK" || fail "KDXEDIT.DSK is not the installed one"
[ "$(readlink "$kdx_home/KDXHELP.HLP")" = "$prefix/share/kdxedit/KDXHELP.HLP" ] || fail "KDXHELP.HLP is not linked"
[ -f "$files/notes.txt" ] || fail "notes.txt was not created"
# F1 on File/Open: its help page.
tm send-keys -t app M-f
wait_text "Change Directory"
tm send-keys -t app Down
tm send-keys -t app F1
wait_text "F3 opens a file in a new editor window"
tm send-keys -t app Escape
wait_gone "F3 opens a file in a new editor window"
tm send-keys -t app Escape Escape
wait_gone "Change Directory"
# Save Desktop writes the user's desktop file.
tm send-keys -t app M-d
wait_text "Retrieve Desktop"
tm send-keys -t app s
wait_gone "Retrieve Desktop"
quit
! cmp -s "$kdx_home/KDXEDIT.DSK" "$prefix/share/kdxedit/KDXEDIT.DSK" || fail "Save Desktop wrote nothing"

# No file: the About box, an untitled window, and the saved desktop restored behind it.
run_kdx ""
wait_text "Corvath (KDX)"
tm send-keys -t app Enter
wait_gone "Corvath (KDX)"
wait_text "Untitled"
tm send-keys -t app M-1
wait_text "$files/notes.txt"
quit

# Three files through a list file: a name with spaces, one starting with "-" after "--".
run_kdx "-- a.txt 'with space.txt' -dash.txt"
number=2
for name in a.txt "with space.txt" -dash.txt; do
    tm send-keys -t app "M-$number"
    wait_text "$files/$name"
    number=$((number + 1))
done
quit
for name in a.txt "with space.txt" -dash.txt; do
    [ -f "$files/$name" ] || fail "$name was not opened"
done
[ -z "$(ls -A "$work/tmp")" ] || fail "the list file is left: $(ls -A "$work/tmp")"

# A name starting with "-" before "--" is a bad option: status 2, and the editor never starts.
tm send-keys -t app -l "clear; kdx -dash.txt; echo kdx-exit=\$?"
tm send-keys -t app Enter
wait_text "kdx-exit=2"
wait_text 'goes after "--"'

# The editor's own status comes back, and the list file goes even when the editor fails.
tm send-keys -t app -l "clear; TERM=dumb kdx a.txt b.txt; echo kdx-exit=\$?"
tm send-keys -t app Enter
wait_text "kdx-exit=1"
[ -z "$(ls -A "$work/tmp")" ] || fail "the list file is left after a failure"
echo "PASS"
