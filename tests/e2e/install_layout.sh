#!/usr/bin/env bash
# `make install DESTDIR=...` lays out exactly the program, its launcher, the help file, the empty
# desktop file and the two manual pages, which `man -l` renders without a warning; the installed
# programs answer --help and --version on standard output without a terminal; `make uninstall`
# takes everything away again.
# Usage: install_layout.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: install_layout.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
command -v man >/dev/null || { echo "FAIL: man is not installed"; exit 1; }

work=$(mktemp -d)
manifest="$build/install_manifest.txt"
# A manifest of a real installation from this build folder is kept through the test.
[ -f "$manifest" ] && cp "$manifest" "$work/manifest.kept"
restore() {
    if [ -f "$work/manifest.kept" ]; then cp "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap restore EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

stage="$work/stage"
make -s -C "$source_dir" install BUILD="$build" DESTDIR="$stage" PREFIX=/opt/kdx >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "make install"; }
prefix="$stage/opt/kdx"

expected="bin/kdx
bin/kdxedit
share/kdxedit/KDXEDIT.DSK
share/kdxedit/KDXHELP.HLP
share/man/man1/kdx.1
share/man/man1/kdxedit.1"
got=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "installed files:
$got"
[ -z "$(find "$stage" -mindepth 1 -maxdepth 1 ! -name opt)" ] || fail "files outside the prefix"
[ -x "$prefix/bin/kdxedit" ] && [ -x "$prefix/bin/kdx" ] || fail "the programs are not executable"
cmp -s "$prefix/share/kdxedit/KDXHELP.HLP" "$build/KDXHELP.HLP" || fail "KDXHELP.HLP differs"
cmp -s "$prefix/share/kdxedit/KDXEDIT.DSK" "$build/desktop/KDXEDIT.DSK" || fail "KDXEDIT.DSK differs"
[ "$(head -c 24 "$prefix/share/kdxedit/KDXEDIT.DSK")" = "$(printf 'KDX Editor Desktop File\032')" ] ||
    fail "KDXEDIT.DSK has no signature"

# The manual pages render without a warning and hold their sections.
for page in kdxedit kdx; do
    file="$prefix/share/man/man1/$page.1"
    warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || fail "man -l $page.1"
    [ -z "$warnings" ] || fail "man -l $page.1 warns: $warnings"
    text=$(MANWIDTH=80 man -l "$file" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS"; do
        grep -q "^$section" <<<"$text" || fail "$page.1 has no $section"
    done
done

# --help and --version: standard output, status 0, with no terminal at all and no escape byte.
answer() {
    local out="$work/answer" status=0
    setsid "$@" </dev/null >"$out" 2>"$work/errors" || status=$?
    [ "$status" -eq 0 ] || fail "$* exits $status: $(cat "$work/errors")"
    [ ! -s "$work/errors" ] || fail "$* wrote to standard error"
    ! grep -q $'\033' "$out" || fail "$* wrote an escape sequence"
    cat "$out"
}
help=$(answer "$prefix/bin/kdxedit" --help)
for word in HOMEDIR WILDCARD FILE LISTFILE "Y "; do
    grep -qF -- "$word" <<<"$help" || fail "kdxedit --help does not name $word"
done
[ "$(answer "$prefix/bin/kdxedit" --version)" = "kdxedit (KDX Editor) 1.10" ] || fail "kdxedit --version"
grep -q "^Usage: kdx " <<<"$(answer "$prefix/bin/kdx" --help)" || fail "kdx --help"
[ "$(answer "$prefix/bin/kdx" --version)" = "kdx (KDX Editor) 1.10" ] || fail "kdx --version"
status=0
"$prefix/bin/kdx" -x </dev/null >/dev/null 2>"$work/errors" || status=$?
[ "$status" -eq 2 ] && grep -q -- '"--"' "$work/errors" || fail "kdx -x exits $status"

make -s -C "$source_dir" uninstall BUILD="$build" DESTDIR="$stage" >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log"; fail "make uninstall"; }
left=$(find "$stage" -type f -o -type l)
[ -z "$left" ] || fail "left after make uninstall: $left"
[ ! -e "$prefix/share/kdxedit" ] || fail "share/kdxedit is left"
echo "PASS"
