#include "app/editor_windows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/command_line.h"
#include "app/window_numbers.h"
#include "editor/editor_defs.h"
#include "editor/file_editor_view.h"
#include "framework/dialogs/message_box.h"
#include "framework/views/desktop.h"
#include "framework/views/program.h"

EditorWindow* ClipWindow = nullptr;

AppEditWindow::AppEditWindow(const TRect& bounds, std::string_view fileName, int16_t number)
    : EditorWindow(bounds, fileName.substr(0, kMaxNameLength), number) {
    Options |= ofTileable;
}

AppEditWindow::~AppEditWindow() {
    if (Number != 0 && Number != wnNoNumber) ReturnWindowNumber(Number);
}

std::unique_ptr<EditorWindow> CreateClipWindow() {
    return std::make_unique<EditorWindow>(TRect(0, 13, 80, 23), "", wnNoNumber);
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

}  // namespace

void OpenEditor(std::string_view fileName, bool cascade) {
    std::string name(fileName.substr(0, kMaxNameLength));
    if (!name.empty() && !EnsureFileExists(name)) return;
    TakeWindowNumber();
    auto window = std::make_unique<AppEditWindow>(TRect(0, 0, 80, 23), name, NextWindowNumber);
    // A window whose file cannot be read has said why through the editor's prompt; it is
    // dropped here and its number goes back to the pool.
    if (auto valid = TProgram::Application->ValidView(std::move(window))) {
        TProgram::Desktop->Insert(std::move(valid));
    }
    if (cascade) CascadeDesktop();
}

void OpenFileList(const std::string& name) {
    std::ifstream list(name, std::ios::binary);
    if (!list) {
        MessageBox("Error reading file %s.", {name}, mfError | mfOKButton);
        return;
    }
    TProgram::Application->Lock();
    std::string line;
    while (std::getline(list, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxNameLength) line.resize(kMaxNameLength);
        if (!line.empty()) OpenEditor(line, false);
    }
    TProgram::Application->Unlock();
    CascadeDesktop();
}
