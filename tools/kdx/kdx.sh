#!/bin/sh
# kdx: starts KDX Editor as a Linux user expects to, with a home directory of the user's own.
#
#     kdx [FILE...]    kdx -- FILE...    kdx --help    kdx --version
#
# The home directory is ${XDG_DATA_HOME:-~/.local/share}/kdxedit/, made on first use with a copy
# of the installed empty desktop file KDXEDIT.DSK (so Save Desktop has a file to write and the
# next start restores it) and a link to the installed help file KDXHELP.HLP (so F1 works). The
# program and those files are found beside this script: ../share/kdxedit/ from its bin/.
#
# No file opens an untitled window after the About box; one file is the program's start file;
# several are named in a list file in a private temporary directory that is removed when the
# program ends. The exit status is the program's (2 for a bad option, 1 when the home directory
# cannot be made).
set -u

me=kdx

usage() {
    cat <<'END'
Usage: kdx [FILE...]
       kdx -- FILE...
       kdx --help | --version

Starts KDX Editor on the files named (none: an untitled window), with the home
directory ${XDG_DATA_HOME:-~/.local/share}/kdxedit/, where the desktop file
KDXEDIT.DSK is kept and the help file KDXHELP.HLP is found. A name that starts
with "-" is given after "--". See kdx(1).
END
}

fail() {
    echo "$me: $*" >&2
    exit 1
}

# Where this script really is (it may be reached through a link), and the installed files.
self=$(readlink -f -- "$0") || fail "cannot tell where $0 is"
bindir=$(dirname -- "$self")
program=$bindir/kdxedit
share=$(cd -- "$bindir/../share/kdxedit" 2>/dev/null && pwd) || share=$bindir/../share/kdxedit
[ -x "$program" ] || fail "$program is missing"

# Options come first; "--" ends them.
while [ $# -gt 0 ]; do
    case $1 in
        --help)
            usage
            exit 0
            ;;
        --version)
            "$program" --version | sed 's/^kdxedit /kdx /'
            exit 0
            ;;
        --)
            shift
            break
            ;;
        -*)
            echo "$me: unknown option $1 (a file name starting with \"-\" goes after \"--\")" >&2
            usage >&2
            exit 2
            ;;
        *)
            break
            ;;
    esac
done
for name in "$@"; do
    case $name in
        "")
            echo "$me: an empty file name" >&2
            exit 2
            ;;
        *"
"*)
            echo "$me: a file name holding a line break cannot be passed to the editor" >&2
            exit 2
            ;;
    esac
done

# The home directory of this user, made on first use.
case ${XDG_DATA_HOME:-} in
    /*) data=$XDG_DATA_HOME ;;
    *)
        [ -n "${HOME:-}" ] || fail "HOME is not set"
        data=$HOME/.local/share
        ;;
esac
home=$data/kdxedit
mkdir -p -- "$home" || fail "cannot make $home"
if [ ! -e "$home/KDXEDIT.DSK" ] && [ -f "$share/KDXEDIT.DSK" ]; then
    cp -- "$share/KDXEDIT.DSK" "$home/KDXEDIT.DSK" || fail "cannot copy KDXEDIT.DSK into $home"
fi
# The help file follows the installed one; a file the user put there instead is kept.
if [ ! -f "$home/KDXHELP.HLP" ] || [ -L "$home/KDXHELP.HLP" ]; then
    if [ -f "$share/KDXHELP.HLP" ]; then
        ln -sf -- "$share/KDXHELP.HLP" "$home/KDXHELP.HLP" || fail "cannot link KDXHELP.HLP"
    fi
fi

# The program reads "NUL" as no file; such a file is named with its directory.
named() {
    case $1 in
        NUL) printf '%s\n' "./NUL" ;;
        *) printf '%s\n' "$1" ;;
    esac
}

case $# in
    0) exec "$program" "$home/" NUL NUL "" N ;;
    1) exec "$program" "$home/" NUL "$(named "$1")" "" Y ;;
esac

list_dir=$(mktemp -d "${TMPDIR:-/tmp}/kdx.XXXXXX") || fail "cannot make a temporary directory"
trap 'rm -rf -- "$list_dir"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
for name in "$@"; do named "$name"; done >"$list_dir/files" || fail "cannot write the list of files"
"$program" "$home/" NUL NUL "$list_dir/files" Y
exit $?
