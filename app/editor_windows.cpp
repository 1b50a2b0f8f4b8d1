#include "app/editor_windows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/command_line.h"
#include "app/window_numbers.h"
#include "editor/editor_defs.h"
#include "editor/file_editor_view.h"
#include "framework/dialogs/message_box.h"
#include "framework/streams/streamable.h"
#include "framework/views/desktop.h"
#include "framework/views/program.h"

EditorWindow* ClipWindow = nullptr;

AppEditWindow::AppEditWindow(const TRect& bounds, std::string_view fileName, int16_t number)
    : EditorWindow(bounds, fileName.substr(0, kMaxStringLength), number) {
    Options |= ofTileable;
}

AppEditWindow::AppEditWindow(TStream& s) : EditorWindow(s) {
    // The stored number was never taken from this run's pool, so the window holds none until
    // it has been read whole; a window dropped half-read gives nothing back.
    const int16_t stored = Number;
    Number = wnNoNumber;
    if (s.Ok()) Number = TakeWindowNumberPreferring(stored);
}

AppEditWindow::~AppEditWindow() {
    if (Number != 0 && Number != wnNoNumber) ReturnWindowNumber(Number);
}

void RegisterAppTypes() {
    RegisterType<AppEditWindow>(idAppEditWindow);
}

namespace {

// The clipboard window's rows at the foot of the desktop (all of them on a smaller desktop).
constexpr int kClipWindowRows = 10;

TRect DesktopExtent() {
    return TProgram::Desktop ? TProgram::Desktop->GetExtent() : TRect(0, 0, 80, 23);
}

}  // namespace

std::unique_ptr<EditorWindow> CreateClipWindow() {
    TRect r = DesktopExtent();
    r.a.y = static_cast<int16_t>(std::max<int>(r.a.y, r.b.y - kClipWindowRows));
    return std::make_unique<EditorWindow>(r, "", wnNoNumber);
}

void InstallClipWindow(std::unique_ptr<EditorWindow> window) {
    window = TProgram::Application->ValidView(std::move(window));
    if (!window) return;
    window->Hide();
    ClipWindow = static_cast<EditorWindow*>(TProgram::Application->InsertWindow(std::move(window)));
    if (!ClipWindow) return;
    ClipboardEditor = ClipWindow->EditorPane;
    if (ClipboardEditor) ClipboardEditor->UndoOn = false;
}

void CascadeDesktop() {
    if (TProgram::Desktop) TProgram::Desktop->Cascade(TProgram::Desktop->GetExtent());
}

namespace {

// Creates an empty file of that name when none exists; answers false (after saying so) when it
// cannot be created.
bool EnsureFileExists(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) == 0) return true;
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
        MessageBox("Error creating file %s.", {name}, mfError | mfOKButton);
        return false;
    }
    if (fd >= 0) close(fd);
    return true;
}

enum class ListRead { kRead, kNotAFile, kFailed };

// Reads the whole list file into text. Only a regular file is read: a pipe, a device or a
// directory is refused at once instead of waiting for input that may never come.
[[nodiscard]] ListRead ReadListFile(const std::string& name, std::string& text) {
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ListRead::kFailed;
    struct stat info {};
    ListRead result = ListRead::kRead;
    if (fstat(fd, &info) != 0) {
        result = ListRead::kFailed;
    } else if (!S_ISREG(info.st_mode)) {
        result = ListRead::kNotAFile;
    } else {
        char chunk[4096];
        for (;;) {
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) result = ListRead::kFailed;
            if (n <= 0) break;
            text.append(chunk, static_cast<size_t>(n));
        }
    }
    close(fd);
    return result;
}

}  // namespace

void OpenEditor(std::string_view fileName, bool cascade) {
    std::string name(fileName.substr(0, kMaxStringLength));
    if (!name.empty() && !EnsureFileExists(name)) return;
    TakeWindowNumber();
    auto window = std::make_unique<AppEditWindow>(DesktopExtent(), name, NextWindowNumber);
    // A window whose file cannot be read has said why through the editor's prompt; it is
    // dropped here and its number goes back to the pool.
    if (auto valid = TProgram::Application->ValidView(std::move(window))) {
        TProgram::Desktop->Insert(std::move(valid));
    }
    if (cascade) CascadeDesktop();
}

void OpenFileList(const std::string& name) {
    std::string text;
    switch (ReadListFile(name, text)) {
        case ListRead::kRead:
            break;
        case ListRead::kNotAFile:
            MessageBox("Error reading file %s: not a regular file.", {name}, mfError | mfOKButton);
            return;
        case ListRead::kFailed:
            MessageBox("Error reading file %s.", {name}, mfError | mfOKButton);
            return;
    }
    TProgram::Application->Lock();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxStringLength) line.resize(kMaxStringLength);
        if (!line.empty()) OpenEditor(line, false);
    }
    TProgram::Application->Unlock();
    CascadeDesktop();
}
