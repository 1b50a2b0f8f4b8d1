#!/usr/bin/env bash
# End-to-end test of the desktop file with the real binary in tmux, in a temporary home
# directory: with no desktop file Retrieve says so and Save writes nothing; a session of two
# editor windows (one scrolled, both with a selection), a calculator holding a number and two
# calendars on different months, with a changed colour, is saved, changed and retrieved, and comes
# back window by window; Retrieve with a modified editor answered Cancel changes nothing; a file
# with another signature and a file cut inside its history are refused with their messages; and
# the desktop file found at start-up restores the session.
# Usage: app_desktop.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin desktop app "$@"

desktop="$work/KDXEDIT.DSK"

# The screen with its colours, without the top row, where the clock ticks.
body() { tm capture-pane -p -e -t app | tail -n +2; }
# The menu bar's colours: the top row with the clock taken out.
menu_colors() { tm capture-pane -p -e -t app | head -1 | sed 's/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]//'; }
# Until two looks at the screen, a moment apart, agree: the program has drawn what it was sent.
settle() {
    local last="" now
    for _ in $(seq 200); do
        now=$(tm capture-pane -p -e -t app)
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.05
    done
    fail "the screen does not settle"
}
# Until the screen body is the one kept in the file.
wait_body() {
    for _ in $(seq 200); do
        [ "$(body)" = "$(cat "$1")" ] && return 0
        sleep 0.05
    done
    diff <(cat "$1") <(body) || true
    fail "the screen is not $1"
}
# Picks an item of the Default menu by its letter.
default_menu() {
    tm send-keys -t app M-d
    wait_text "Retrieve Desktop"
    tm send-keys -t app "$1"
}
# Picks an item of the system menu (Alt+Space) by its letter.
system_menu() {
    tm send-keys -t app M-Space
    wait_text "SCII Table"
    tm send-keys -t app "$1"
}
# Shows that no message is up: the menu bar opens only when nothing modal is.
no_message() {
    settle
    tm send-keys -t app M-d
    wait_text "Retrieve Desktop"
    tm send-keys -t app Escape
    wait_gone "Retrieve Desktop"
    # The first Esc closes the menu, the second leaves the menu bar.
    tm send-keys -t app Escape
    wait_gone "Default Functions"
}
# Moves the foreground of the menus' normal text one colour on in the colours dialog.
next_menu_color() {
    default_menu c
    wait_text "Foreground"
    tm send-keys -t app End Tab Tab Right Enter
    wait_gone "Foreground"
    settle
}
# Presses F6 through the five windows, keeping (or comparing with) each screen in turn. Five
# presses bring the stacking order round to where it was.
cycle() {
    for i in 1 2 3 4 5; do
        tm send-keys -t app F6
        if [ "$1" = keep ]; then
            settle
            body >"$work/screen.$i"
        else
            wait_body "$work/screen.$i"
        fi
    done
}
start_app() {
    tm send-keys -t app -l "clear; \"$app\" '$work/' NUL $1 '' Y; echo app-exit=\$?"
    tm send-keys -t app Enter
    wait_text "F10 Menu"
}
quit_app() {
    tm send-keys -t app M-x
    wait_text "app-exit=0"
    wait_format '#{alternate_on}' 0
}

for i in $(seq 1 120); do echo "line $i of the long file"; done >"$work/a.txt"
printf 'one two three\nfour five\n' >"$work/b.txt"
start_shell "$work"

# No desktop file: Retrieve says so; Save writes nothing and says nothing.
start_app NUL
default_menu r
wait_text "Could not open desktop file"
tm send-keys -t app Enter
wait_gone "Could not open desktop file"
default_menu s
no_message
quit_app
[ ! -e "$desktop" ] || fail "Save Desktop wrote a file that was not there at start-up"

# An empty desktop file: the signature, no views, no palette, no colour selection, no history.
printf 'KDX Editor Desktop File\032\0\0\0\0\0\0' >"$desktop"
start_app a.txt
wait_text "line 1 of the long file"
# a.txt scrolled down ten lines with a selection that ends at the cursor, ten lines below the
# top: where a restored editor puts it (the scroll position is not stored, the cursor is
# centred); b.txt opened with F3, part of its line selected.
for _ in $(seq 30); do tm send-keys -t app Down; done
for _ in $(seq 11); do tm send-keys -t app Up; done
tm send-keys -t app C-k b Right Right Right Right Down C-k k
wait_text "21:5"
tm send-keys -t app F3
wait_text "Open a file"
tm send-keys -t app -l "b.txt"
tm send-keys -t app Enter
wait_text "one two three"
tm send-keys -t app Right Right Right C-k b End C-k k
wait_text "1:14"
# A calculator holding 42 and two calendars, the front one two months on.
system_menu c
wait_text "±"
tm send-keys -t app -l "42"
wait_text " 42 "
system_menu l
wait_text "Su Mo Tu We Th Fr Sa"
system_menu l
settle
tm send-keys -t app -l "++"
settle
colors_before=$(menu_colors)
next_menu_color
saved_colors=$(menu_colors)
[ "$saved_colors" != "$colors_before" ] || fail "the colours dialog changed nothing"
cycle keep
default_menu s
no_message
[ "$(head -c 24 "$desktop")" = "$(printf 'KDX Editor Desktop File\032')" ] || fail "no signature"
cp "$desktop" "$work/saved.dsk"

# Changed: another colour, every window closed, an ASCII table opened. Retrieve brings the
# saved session back: each window, in its place in the stack, as it was shown.
next_menu_color
[ "$(menu_colors)" != "$saved_colors" ] || fail "the second colour change changed nothing"
tm send-keys -t app M-w
wait_text "Close All"
tm send-keys -t app a
wait_gone "one two three"
system_menu a
wait_text "ASCII Chart"
default_menu r
wait_gone "ASCII Chart"
no_message
[ "$(menu_colors)" = "$saved_colors" ] || fail "the saved colour did not come back"
cycle compare

# Retrieve with a modified editor, answered Cancel: nothing changes.
tm send-keys -t app M-2
wait_text "one two three"
tm send-keys -t app -l "x"
settle
body >"$work/modified"
default_menu r
wait_text "modified. Save?"
tm send-keys -t app Escape
wait_gone "modified. Save?"
wait_body "$work/modified"

# Another signature: refused, and the windows stay open.
printf 'Not a desktop file at all, but long enough to hold a signature.' >"$desktop"
default_menu r
wait_text "Error: Invalid Desktop file."
tm send-keys -t app Enter
wait_gone "Error: Invalid Desktop file."
wait_body "$work/modified"

# Cut inside the history part: the windows and the colours come back, and the reader says the
# file is damaged. The modified editor's changes are dropped (No).
head -c -3 "$work/saved.dsk" >"$desktop"
default_menu r
wait_text "modified. Save?"
tm send-keys -t app n
wait_text "Error reading desktop file"
tm send-keys -t app Enter
wait_gone "Error reading desktop file"
wait_body "$work/screen.5"
[ "$(menu_colors)" = "$saved_colors" ] || fail "the colours of a file cut in its history"
quit_app

# Found at start-up, the desktop file restores the session (then the start file's untitled
# window opens and the windows are cascaded).
cp "$work/saved.dsk" "$desktop"
start_app NUL
wait_text "Untitled"
[ "$(menu_colors)" = "$saved_colors" ] || fail "the saved colour at start-up"
tm send-keys -t app M-1
wait_text "$work/a.txt"
wait_text "21:5"
tm send-keys -t app M-2
wait_text "one two three"
quit_app
echo "PASS"
