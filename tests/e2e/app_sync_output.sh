#!/usr/bin/env bash
# End-to-end test of the terminal's answers with the real binary on a pseudo-terminal: the
# program asks whether the terminal knows synchronized output; frames go inside the brackets only
# after the terminal said yes, never when it stays silent; leaving the program resets the scroll
# region it may have left set. Usage: app_sync_output.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: app_sync_output.sh BUILD_DIR}" && pwd)
app="$build/kdxedit"
[ -x "$app" ] || { echo "FAIL: $app is missing"; exit 1; }
command -v python3 >/dev/null || { echo "FAIL: python3 is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for i in $(seq 1 300); do printf 'line %03d of the text\r\n' "$i"; done > "$work/lines.txt"

python3 - "$app" "$work" <<'EOF'
import os, pty, select, struct, fcntl, termios, sys, time

app, work = sys.argv[1], sys.argv[2]
QUERY, BEGIN = b"\x1b[?2026$p", b"\x1b[?2026h"

def read_until_quiet(fd, quiet=0.3, limit=10.0):
    out, end, last = b"", time.time() + limit, time.time()
    while time.time() < end and time.time() - last < quiet:
        if select.select([fd], [], [], 0.05)[0]:
            try:
                data = os.read(fd, 65536)
            except OSError:
                break
            if not data:
                break
            out += data
            last = time.time()
    return out

def run(reply):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        os.execve(app, [app, "", "NUL", "lines.txt", "", "Y"],
                  {"TERM": "xterm-256color", "PATH": "/usr/bin:/bin", "HOME": work})
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = read_until_quiet(fd)
    if reply:
        os.write(fd, reply)
    pages = b""
    for _ in range(3):
        os.write(fd, b"\x1b[6~")
        pages += read_until_quiet(fd, 0.2)
    os.write(fd, b"\x1bx")
    leave = read_until_quiet(fd)
    os.waitpid(pid, 0)
    os.close(fd)
    return start, pages, leave

failed = []
for name, reply, bracketed in [("said yes", b"\x1b[?2026;2$y", True),
                               ("said no", b"\x1b[?2026;0$y", False),
                               ("silent", None, False)]:
    start, pages, leave = run(reply)
    if QUERY not in start:
        failed.append(f"{name}: the program did not ask")
    if (BEGIN in pages) != bracketed:
        failed.append(f"{name}: frames {'not ' if bracketed else ''}in brackets")
    if pages.count(BEGIN) != pages.count(b"\x1b[?2026l"):
        failed.append(f"{name}: brackets left open")
    if b"\x1b[r" not in leave.split(b"\x1b[?1049l")[0]:
        failed.append(f"{name}: the scroll region is not reset on leaving")
for f in failed:
    print("FAIL:", f)
sys.exit(1 if failed else 0)
EOF
echo "PASS: synchronized output only after the terminal said yes"
