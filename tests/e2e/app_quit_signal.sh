#!/usr/bin/env bash
# End-to-end: told to stop from outside (SIGTERM, SIGHUP, a closed terminal) in whatever state,
# the editor asks nobody and overwrites nothing: each modified text goes to a new ".save" file
# (an untitled one to KDXEDIT.<pid>.<n>.save, in the home directory when the current one is
# read-only), the terminal is restored, the names are printed on standard error and the process
# ends by the signal. Usage: app_quit_signal.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/lib/tmux.sh"
e2e_begin quit app "$@"
chmod 755 "$work"  # the unprivileged user of a test goes in too

start_shell "$work"

# Starts the editor on the parameters (shell words) as the process whose id lands in $work/pid,
# its standard error in $work/err; `prefix` runs before it (a change of user, say), `program` is
# the editor to run (the build's by default).
run_app() {
    local prefix=${2:-} program=${3:-$app}
    rm -f "$work/pid" "$work/err"
    # Writable by the unprivileged user too; waited for until it holds the id.
    touch "$work/pid"
    chmod 666 "$work/pid"
    tm send-keys -t app -l "clear; $prefix sh -c 'echo \$\$ > $work/pid; exec \"\$0\" \"\$@\"' \
\"$program\" $1 2>\"$work/err\"; echo app-exit=\$?"
    tm send-keys -t app Enter
    wait_file "$work/pid" ""
}
# Checks that the run ended by the signal with the terminal restored.
expect_ended_by() {
    wait_text "app-exit=$((128 + $(kill -l "$1")))"
    wait_format '#{alternate_on}' 0
    wait_format '#{cursor_flag}' 1
    wait_format '#{mouse_sgr_flag}#{mouse_button_flag}' 00
}
# Checks that name.txt is untouched, its text went to name.txt.save, and standard error says so.
expect_saved() {
    local name=$1 text=$2
    cmp -s "$work/$name.txt" <(printf 'old\r\n') || fail "$name: the file was changed"
    [ ! -e "$work/$name.BAK" ] || fail "$name: a backup was made"
    cmp -s "$work/$name.txt.save" <(printf '%s' "$text") || fail "$name: the .save file is wrong"
    grep -qF "kdxedit: saved $work/$name.txt as $work/$name.txt.save" "$work/err" ||
        fail "$name: standard error does not name the .save file: $(cat "$work/err")"
}
# Opens name.txt (holding "old") and types "new " into it.
open_modified() {
    printf 'old\r\n' > "$work/$1.txt"
    run_app "'' NUL $1.txt '' Y"
    wait_text "old"
    tm send-keys -t app -l "new "
    wait_text "new old"
}

# Each state the program can wait in, then SIGTERM (or SIGHUP for the idle one).
for state in idle-HUP idle-TERM question menu mouse dialog; do
    open_modified "$state"
    signal=TERM
    case $state in
        idle-HUP) signal=HUP ;;
        question)
            tm send-keys -t app M-x
            wait_text "Save?" ;;
        menu)
            tm send-keys -t app M-f
            wait_text "DOS Shell" ;;
        mouse)
            # The left button pressed on the window's title line, and held.
            tm send-keys -t app -l $'\e[<0;40;2M'
            wait_format '#{mouse_button_flag}' 1 ;;
        dialog)
            tm send-keys -t app F3
            wait_text "Open a file" ;;
    esac
    kill -"$signal" "$(cat "$work/pid")"
    expect_ended_by "$signal"
    expect_saved "$state" $'new old\r\n'
done

# While the DOS shell runs: the text is saved at once, the shell is hung up.
open_modified shell
tm send-keys -t app M-f
wait_text "DOS Shell"
tm send-keys -t app d
wait_text "Type exit to return"
kill -TERM "$(cat "$work/pid")"
expect_ended_by TERM
expect_saved shell $'new old\r\n'

# An untitled text in a directory the user may not write to goes to the home directory. Root
# writes anywhere, so as root the editor runs as an unprivileged user, from a copy that user can
# reach wherever the build folder is.
mkdir "$work/readonly" "$work/home"
cp "$app" "$work/kdxedit"
user_prefix=""
if [ "$(id -u)" = 0 ]; then
    chown nobody "$work/home"
    user_prefix="setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=$work/home"
else
    user_prefix="env HOME=$work/home"
fi
chmod 555 "$work/readonly"
tm send-keys -t app -l "cd readonly"
tm send-keys -t app Enter
run_app "'' NUL '' '' Y" "$user_prefix" "$work/kdxedit"
wait_text "Untitled"
tm send-keys -t app -l "draft"
wait_text "draft"
pid=$(cat "$work/pid")
kill -TERM "$pid"
expect_ended_by TERM
cmp -s "$work/home/KDXEDIT.$pid.1.save" <(printf 'draft') ||
    fail "the untitled text is not in the home directory"
grep -qxF "kdxedit: saved an untitled text as $work/home/KDXEDIT.$pid.1.save" "$work/err" ||
    fail "standard error does not name the untitled copy: $(cat "$work/err")"
[ -z "$(ls "$work/readonly")" ] || fail "something was written in the read-only directory"
tm send-keys -t app -l "cd .."
tm send-keys -t app Enter

# A closed terminal (the whole tmux server goes) counts as a hang-up.
open_modified closed
tm kill-server
for _ in $(seq 200); do
    kill -0 "$(cat "$work/pid")" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$(cat "$work/pid")" 2>/dev/null && { echo "FAIL: the editor outlived its terminal"; exit 1; }
cmp -s "$work/closed.txt.save" <(printf 'new old\r\n') ||
    { echo "FAIL: the text of a closed terminal was not saved"; exit 1; }
cmp -s "$work/closed.txt" <(printf 'old\r\n') ||
    { echo "FAIL: the file of a closed terminal was changed"; exit 1; }
echo "PASS"
