#include "framework/platform/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "framework/platform/clipboard_sequence.h"
#include "framework/platform/key_codes.h"
#include "framework/platform/key_translate.h"
#include "framework/platform/terminal_signals.h"

namespace term {
namespace {

// A paste that falls silent for this long is over (a lost end marker must not turn every later
// key into text).
constexpr int64_t kPasteSilenceMs = 1000;

// Entry: alternate screen, cursor hidden, autowrap off (the bottom-right cell can be written
// without scrolling), Alt sends ESC in xterm (its old setting saved), mouse press/release and
// drag reports in SGR form, bracketed paste. Keypad and cursor-key modes stay as they are.
constexpr char kEnterSequence[] =
    "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?1036s\x1b[?1036h"
    "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
// Asks whether the terminal knows synchronized output; the answer comes as input, if ever.
constexpr char kSynchronizedOutputQuery[] = "\x1b[?2026$p";
// Exit, in reverse order; also ends a frame cut short by a crash, resets the colours and the
// scroll region.
constexpr char kExitSequenceHead[] =
    "\x1b[?2026l\x1b[0m\x1b[r\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1036r\x1b[?7h";
constexpr char kExitSequenceTail[] = "\x1b[?25h\x1b[?1049l";

termios MakeRaw(const termios& saved) {
    termios raw = saved;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// tcsetattr succeeds when any of the changes was made: check the ones the program relies on.
bool IsRaw(int fd) {
    termios now;
    if (tcgetattr(fd, &now) != 0) return false;
    return !(now.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(now.c_iflag & (IXON | ICRNL)) &&
           !(now.c_oflag & OPOST);
}

bool IsNamedKey(uint16_t code) {
    switch (code) {
        case kbUp:
        case kbDown:
        case kbLeft:
        case kbRight:
        case kbHome:
        case kbEnd:
        case kbPgUp:
        case kbPgDn:
        case kbIns:
        case kbDel:
        case kbTab:
        case kbEnter:
        case kbBack:
        case kbF11:
        case kbF12:
            return true;
        default:
            return code >= kbF1 && code <= kbF10 && (code & 0xFF) == 0;
    }
}

}  // namespace

std::unique_ptr<PosixTerminal> PosixTerminal::Open(std::string& error) {
    const TerminalTraits traits =
        ClassifyTerminal(std::getenv("TERM"), std::getenv("COLORTERM"), std::getenv("NO_COLOR"));
    if (!traits.usable) {
        error = traits.refusal;
        return nullptr;
    }
    const int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int openError = errno;
        error = std::string("no terminal to run in (/dev/tty: ") + std::strerror(openError) + ")";
        return nullptr;
    }
    termios saved;
    if (!isatty(fd) || tcgetattr(fd, &saved) != 0) {
        error = "no terminal to run in (/dev/tty is not a terminal)";
        close(fd);
        return nullptr;
    }
    // The constructor is private (Open is the only way to get a terminal), so make_unique cannot
    // reach it.
    std::unique_ptr<PosixTerminal> terminal(new PosixTerminal(fd, saved, traits));
    if (terminal->signalFd_ < 0) {
        error =
            std::string("cannot watch for signals (") + std::strerror(terminal->signalError_) + ")";
        return nullptr;
    }
    if (!terminal->Enter()) {
        error = "the terminal refused raw mode";
        return nullptr;
    }
    return terminal;
}

PosixTerminal::PosixTerminal(int fd, const termios& saved, const TerminalTraits& traits)
    : fd_(fd),
      saved_(saved),
      traits_(traits),
      encoder_(traits.colors,
               traits.linuxConsole ? TerminalDialect::LinuxConsole : TerminalDialect::Xterm) {
    encoder_.SetBackColorErase(traits.backColorErase);
    entry_ = kEnterSequence;
    // The console does not parse the query (its final byte would show as a letter).
    if (!traits_.linuxConsole) entry_ += kSynchronizedOutputQuery;
    exit_ = kExitSequenceHead;
    if (traits_.linuxConsole) {
        // No alternate screen on the console: clear what the program drew instead.
        exit_ += "\x1b[?0c\x1b[H\x1b[2J";
    } else {
        exit_ += "\x1b[0 q";
    }
    exit_ += kExitSequenceTail;
    escapeDelayMs_ = EscapeDelayMs(std::getenv("ESCDELAY"));
    signalFd_ = signals::Install();
    if (signalFd_ < 0) signalError_ = errno;
    signals::SetRestore(fd_, saved_, exit_);
    QuerySize();
}

PosixTerminal::~PosixTerminal() {
    Close();
    signals::Uninstall();
    close(fd_);
}

void PosixTerminal::Close() {
    Leave();
}

bool PosixTerminal::Enter() {
    const termios raw = MakeRaw(saved_);
    if (tcsetattr(fd_, TCSAFLUSH, &raw) != 0 || !IsRaw(fd_)) {
        tcsetattr(fd_, TCSADRAIN, &saved_);
        return false;
    }
    signals::SetRestore(fd_, saved_, exit_);
    signals::SetActive(true);
    inApp_ = true;
    WriteAll(entry_);
    encoder_.Invalidate();
    decoder_.Reset();
    return true;
}

void PosixTerminal::Leave() {
    if (!inApp_) return;
    inApp_ = false;
    signals::RestoreNow();
}

bool PosixTerminal::QuerySize() {
    ScreenSize next = size_;
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0) next = SaneSize(ws.ws_col, ws.ws_row);
    const bool changed = next != size_;
    size_ = next;
    return changed;
}

void PosixTerminal::PushResize() {
    InputEvent event;
    event.kind = InputKind::Resize;
    event.x = size_.width;
    event.y = size_.height;
    pending_.push_back(event);
}

void PosixTerminal::Push(InputKind kind) {
    InputEvent event;
    event.kind = kind;
    pending_.push_back(event);
}

void PosixTerminal::Present(const ScreenBuffer& screen, const CursorState& cursor) {
    if (!inApp_ || ttyGone_) return;
    frame_.clear();
    encoder_.Encode(screen, cursor, frame_);
    frame_ += clipboard_;
    clipboard_.clear();
    if (!frame_.empty()) WriteAll(frame_);
}

void PosixTerminal::SetClipboard(std::string_view text) {
    if (!inApp_ || ttyGone_) return;
    clipboard_ += ClipboardSequence(text);
}

// One frame, one write; retried until every byte is out. Only a lost terminal stops it.
void PosixTerminal::WriteAll(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size() && !ttyGone_) {
        const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{fd_, POLLOUT, 0};
            poll(&out, 1, 1000);
        } else {
            ttyGone_ = true;  // EIO after a hang-up: nobody is watching any more
        }
    }
}

bool PosixTerminal::ReadInput(InputEvent& event, int64_t deadlineMs) {
    // A deadline already past still looks once at what is waiting (a poll with no wait).
    bool looked = false;
    for (;;) {
        if (pendingHead_ < pending_.size()) {
            event = std::move(pending_[pendingHead_]);
            if (++pendingHead_ == pending_.size()) {
                pending_.clear();
                pendingHead_ = 0;
            }
            return true;
        }
        if (ttyGone_ || (quitSignal_ != 0 && !inApp_)) {
            // The terminal hung up (seen on a read or a write), or the program was told to stop
            // while it had left full-screen mode: nothing more will come, so every wait answers
            // the request to shut down instead of sleeping. A lost terminal counts as a hang-up.
            if (ttyGone_ && quitSignal_ == 0) quitSignal_ = SIGHUP;
            event = InputEvent();
            event.kind = InputKind::Quit;
            return true;
        }
        const int64_t now = NowMs();
        int64_t settleAt = kNoDeadline;
        switch (decoder_.Waiting()) {
            case InputDecoder::Wait::Escape:
                settleAt = lastInputMs_ + escapeDelayMs_;
                break;
            case InputDecoder::Wait::Paste:
                settleAt = lastInputMs_ + kPasteSilenceMs;
                break;
            case InputDecoder::Wait::None:
                break;
        }
        if (now >= settleAt) {
            decoded_.clear();
            decoder_.Timeout(decoded_);
            pending_.insert(pending_.end(), decoded_.begin(), decoded_.end());
            continue;
        }
        if (now >= deadlineMs && looked) return false;
        if (now >= deadlineMs && drained_) {
            // The last look, just now, left nothing waiting (a read took every byte there was, or
            // a wait ran out): a look without waiting would find nothing, so the batch is over
            // without a second poll. Whatever came meanwhile wakes the next wait at once.
            drained_ = false;
            return false;
        }

        const int64_t wake = std::min(deadlineMs, settleAt);
        const int timeout = wake == kNoDeadline
                                ? -1
                                : static_cast<int>(std::clamp<int64_t>(wake - now, 0, INT_MAX));
        pollfd fds[2] = {{signalFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
        const bool watchTty = inApp_ && !ttyGone_;
        const int ready = poll(fds, watchTty ? 2 : 1, timeout);
        looked = true;
        if (ready < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Nothing came before the deadline: there is nothing to look for right after it either.
        drained_ = ready == 0;
        if (fds[0].revents & POLLIN) {
            while (int signo = signals::Next()) HandleSignal(signo);
        }
        if (watchTty && inApp_ && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) ReadBytes();
    }
}

void PosixTerminal::ReadBytes() {
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    drained_ = n > 0 && static_cast<size_t>(n) < sizeof buffer;
    if (n > 0) {
        decoded_.clear();
        decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)), decoded_);
        // The time of the bytes matters only to a decoder waiting for the rest of a sequence.
        if (decoder_.Waiting() != InputDecoder::Wait::None) lastInputMs_ = NowMs();
        if (decoder_.SynchronizedOutput() != InputDecoder::Answer::Unknown) {
            encoder_.SetSynchronizedOutput(decoder_.SynchronizedOutput() ==
                                           InputDecoder::Answer::Yes);
        }
        if (traits_.linuxConsole) ApplyConsoleShiftState();
        pending_.insert(pending_.end(), decoded_.begin(), decoded_.end());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The terminal is gone (hang-up): nothing more will come, shut down.
        ttyGone_ = true;
    }
}

// The Linux console sends modified keys unmodified; the kernel's shift state, read right after
// the bytes, tells Shift+Del from Del and Ctrl+PgUp from PgUp.
void PosixTerminal::ApplyConsoleShiftState() {
#ifdef TIOCLINUX
    char arg = 6;  // TIOCL_GETSHIFTSTATE
    if (ioctl(fd_, TIOCLINUX, &arg) != 0) return;
    const unsigned state = static_cast<unsigned char>(arg);
    uint8_t mods = 0;
    if (state & 0x01) mods |= kModShift;
    if (state & 0x04) mods |= kModCtrl;
    if (state & 0x08) mods |= kModAlt;
    if (mods == 0) return;
    for (InputEvent& event : decoded_) {
        if (event.kind == InputKind::Key) {
            if (event.shiftState == 0 && IsNamedKey(event.keyCode)) {
                event = NamedKey(event.keyCode, mods);
            } else {
                event.shiftState |= ShiftStateOf(mods);
            }
        } else if (event.kind != InputKind::None) {
            event.shiftState |= ShiftStateOf(mods);
        }
    }
#endif
}

void PosixTerminal::HandleSignal(int signo) {
    switch (signo) {
        case SIGWINCH:
            if (!inApp_) return;  // Resume and the return from a stop query the size anyway
            QuerySize();
            encoder_.Invalidate();  // the terminal may have reflowed or cleared what it showed
            PushResize();
            return;
        case SIGTSTP:
            if (inApp_) StopProcess();
            return;
        case SIGCONT:
            if (ignoreContinue_) {
                ignoreContinue_ = false;
            } else if (waitingForeground_) {
                ContinueAfterStop();
            } else if (inApp_) {
                // Stopped from outside (SIGSTOP): the shell may have reset the terminal.
                const termios raw = MakeRaw(saved_);
                tcsetattr(fd_, TCSADRAIN, &raw);
                WriteAll(entry_);
                encoder_.Invalidate();
                if (QuerySize()) PushResize();
                Push(InputKind::Redraw);
            }
            return;
        case SIGINT:
        case SIGQUIT:
            if (suspended_) return;  // Ctrl+C and Ctrl+\ in the shell: meant for the child
            RequestQuit(signo);
            return;
        default:
            if (signals::EndsProcess(signo)) RequestQuit(signo);
            return;
    }
}

// The first signal that asked the program to stop is the one it ends by.
void PosixTerminal::RequestQuit(int signo) {
    if (quitSignal_ == 0) quitSignal_ = signo;
    Push(InputKind::Quit);
}

// Stops the process the way the shell expects (terminal restored, default SIGTSTP action) and
// takes the terminal back when the shell continues it.
void PosixTerminal::StopProcess() {
    Leave();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Continued: the SIGCONT handler has already put its number into the pipe.
    signals::ReinstallStopHandler();
    ignoreContinue_ = true;
    ContinueAfterStop();
}

void PosixTerminal::ContinueAfterStop() {
    if (tcgetpgrp(fd_) != getpgrp()) {
        waitingForeground_ = true;  // continued in the background: wait until brought forward
        ignoreContinue_ = false;
        return;
    }
    waitingForeground_ = false;
    tcgetattr(fd_, &saved_);  // the shell's settings now are the ones to return to
    if (!Enter()) {
        Push(InputKind::Quit);
        return;
    }
    if (QuerySize()) PushResize();
    Push(InputKind::Redraw);
}

void PosixTerminal::Suspend() {
    if (!inApp_) return;
    Leave();
    suspended_ = true;
}

ChildWait PosixTerminal::WaitForChild(int pid) {
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR)) return ChildWait::Ended;
        if (quitSignal_ != 0) return ChildWait::QuitRequested;
        // SIGCHLD comes through the signal pipe too, so one poll waits for both.
        pollfd fds{signalFd_, POLLIN, 0};
        if (poll(&fds, 1, -1) < 0 && errno != EINTR) return ChildWait::Ended;
        while (int signo = signals::Next()) HandleSignal(signo);
    }
}

void PosixTerminal::Resume() {
    if (!suspended_) return;
    // Signals that came while the child ran: Ctrl+C and Ctrl+\ were the child's.
    while (int signo = signals::Next()) HandleSignal(signo);
    suspended_ = false;
    // A shell with job control made its own process group the terminal's foreground: take the
    // terminal back before touching it, or the first write would stop the program.
    if (tcgetpgrp(fd_) != getpgrp()) {
        sigset_t set, old;
        sigemptyset(&set);
        sigaddset(&set, SIGTTOU);
        sigprocmask(SIG_BLOCK, &set, &old);
        tcsetpgrp(fd_, getpgrp());
        sigprocmask(SIG_SETMASK, &old, nullptr);
    }
    if (quitSignal_ != 0) {
        // Told to stop meanwhile: full-screen mode is not entered again only to be left; the
        // terminal gets back the settings the program found, whatever the child left.
        tcsetattr(fd_, TCSADRAIN, &saved_);
        return;
    }
    tcgetattr(fd_, &saved_);
    if (!Enter()) {
        Push(InputKind::Quit);
        return;
    }
    if (QuerySize()) PushResize();
}

int64_t PosixTerminal::NowMs() const {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The clock asks on every idle turn: the local time is looked up again only when the second
// changed.
std::tm PosixTerminal::LocalTime() const {
    const std::time_t now = std::time(nullptr);
    if (now != localSecond_) {
        localSecond_ = now;
        localTime_ = std::tm{};
        localtime_r(&now, &localTime_);
    }
    return localTime_;
}

std::unique_ptr<Terminal> OpenTerminal(std::string& error) {
    return PosixTerminal::Open(error);
}

void RaiseQuitSignal(int signo) {
    if (signo == 0) return;
    signal(signo, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signo);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signo);
}

}  // namespace term
