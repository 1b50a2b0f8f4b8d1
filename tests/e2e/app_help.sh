#!/usr/bin/env bash
# End-to-end test of help on the real terminal: F1 on an empty desktop, F1 on an open menu item
# (and back to the menu), a Reference page followed by Tab and Enter, F1 inside a help window
# opened from the Reference menu, F1 and a Reference page with the calculator in front, and F1
# without a help file. Usage: app_help.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin help help "$@"
[ -f "$build/KDXHELP.HLP" ] || { echo "FAIL: $build/KDXHELP.HLP is missing"; exit 1; }

start_shell "$work"

# Presses a key while the help window shows the text, and waits until the text has gone.
close_help() {
    tm send-keys -t help "$1"
    wait_gone "$2"
}
# Reference/Tessel, then waits for the text.
reference_tessel() {
    tm send-keys -t help M-r
    wait_text "Hypertessel"
    tm send-keys -t help Enter
    wait_text "$1"
}

# Home directory: the build folder, which holds the help file. No About box.
tm send-keys -t help -l "\"$app\" \"$build/\" NUL NUL '' Y; echo app-exit=\$?"
tm send-keys -t help Enter
wait_text "F10 Menu"
wait_text "Untitled"
# Window/Close: the desktop is empty.
tm send-keys -t help M-w
wait_text "Close All"
tm send-keys -t help c
wait_gone "Untitled"

# F1 on the empty desktop: the contents.
tm send-keys -t help F1
wait_text "KDX Editor Help"
wait_text "The menus"
close_help Escape "KDX Editor Help"

# F1 on File/Open in the open menu; Esc closes help and the menu is still open.
tm send-keys -t help M-f
wait_text "Change Directory"
tm send-keys -t help Down
wait_text "Open an existing file"
tm send-keys -t help F1
wait_text "F3 opens a file in a new editor window"
close_help Escape "F3 opens a file in a new editor window"
wait_text "Change Directory"
tm send-keys -t help Escape
wait_gone "Change Directory"
tm send-keys -t help Escape
wait_text "F10 Menu"

# Reference/Tessel: the key reference; Tab to its second reference and Enter follows it.
reference_tessel "Moving the cursor"
wait_text "Tessel Reference"
tm send-keys -t help Tab
tm send-keys -t help Enter
wait_text "The selection is the text that"
close_help Escape "The selection is the text that"

# F1 inside a help window opened from the Reference menu opens a second one, on the contents.
reference_tessel "Moving the cursor"
tm send-keys -t help F1
wait_text "KDX Editor Help"
close_help Escape "KDX Editor Help"
wait_text "Moving the cursor"
close_help Escape "Moving the cursor"

# With the calculator in front, F1 and the Reference menu show the calculator's page.
tm send-keys -t help M-Space
wait_text "SCII Table"
tm send-keys -t help c
wait_text "Calculator"
tm send-keys -t help F1
wait_text "A four-function desk calculator"
close_help Escape "A four-function desk calculator"
reference_tessel "A four-function desk calculator"
close_help Escape "A four-function desk calculator"
tm send-keys -t help M-F3
wait_gone "Calculator"

tm send-keys -t help M-x
wait_text "app-exit=0"

# No help file in the home directory.
tm send-keys -t help -l "clear; \"$app\" \"$work/\" NUL NUL '' Y; echo app-exit=\$?"
tm send-keys -t help Enter
wait_text "F10 Menu"
tm send-keys -t help F1
wait_text "Could not open help file."
close_help Enter "Could not open help file."
tm send-keys -t help M-x
wait_text "app-exit=0"
echo "PASS"
