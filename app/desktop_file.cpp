#include "app/desktop_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <typeinfo>

#include "app/app_state.h"
#include "app/editor_windows.h"
#include "app/shell_commands.h"
#include "editor/file_save.h"
#include "framework/dialogs/message_box.h"
#include "framework/history/history_list.h"
#include "framework/history/history_stream.h"
#include "framework/streams/color_indexes.h"
#include "framework/streams/file_stream.h"
#include "framework/streams/memory_stream.h"
#include "framework/streams/streamable.h"
#include "framework/views/background.h"
#include "framework/views/desktop.h"
#include "framework/views/program.h"
#include "framework/views/window.h"

namespace {

constexpr uint16_t kStreamBufferSize = 1024;

void ShowError(const char* text) {
    MessageBox(text, {}, mfError | mfOKButton);
}

// Whether the view is written: every view of the desktop but the background and the clipboard
// window, which the next run makes for itself.
bool IsStored(const TView* view) {
    return view != TProgram::Desktop->Background && view != ClipWindow;
}

// A plain editor window in a desktop file is the clipboard window of the run that wrote it;
// this run has its own, so such a record never makes a second one.
bool IsForeignClipboard(const TView& view) {
    return typeid(view) == typeid(EditorWindow);
}

// The history part. A count above the block size is damage: the stream fails there, and the
// lists end up empty as after any read error.
void ReadHistory(TStream& s) {
    if (s.Ok()) {
        const int32_t start = s.GetPos();
        if (s.ReadU16() > kHistoryBlockSize) {
            s.Error(stReadError, 0);
        } else {
            s.Seek(start);
        }
    }
    LoadHistory(s);
}

// The palette part. A length above the program's palette is damage; a shorter one replaces the
// entries it holds. A palette cut short changes nothing.
void ReadPalette(TStream& s) {
    const uint8_t length = s.ReadU8();
    if (length == 0) return;
    if (length > kProgramPaletteSize) {
        s.Error(stReadError, 0);
        return;
    }
    std::array<uint8_t, kProgramPaletteSize> entries{};
    s.Read(entries.data(), length);
    if (!s.Ok()) return;
    TPalette& palette = TProgram::Application->ActivePalette();
    const int count = std::min<int>(length, palette.Size());
    std::memcpy(palette.Data(), entries.data(), static_cast<size_t>(count));
    DoneMemory();
    TProgram::Application->RedrawAll();
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void WriteDesktopViews(TStream& s) {
    for (TView* view : TProgram::Desktop->SubViews()) {
        if (IsStored(view)) s.Put(view);
    }
    s.Put(nullptr);
    const TPalette& palette = TProgram::Application->ActivePalette();
    s.WriteStr(std::string_view(reinterpret_cast<const char*>(palette.Data()),
                                static_cast<size_t>(palette.Size())));
}

bool ReadDesktopViews(TStream& s) {
    TDesktop* desktop = TProgram::Desktop;
    if (!desktop->Valid(cmClose)) return false;
    CloseDesktopViews();
    // Each view goes just in front of the background, behind those read before it, so the
    // stored front-to-back order comes back. Only windows are ever written here: anything else
    // is damage.
    while (s.Ok()) {
        std::unique_ptr<TWindow> view = s.GetAs<TWindow>();
        if (!view) break;
        if (IsForeignClipboard(*view)) continue;
        if (auto valid = TProgram::Application->ValidView(std::move(view))) {
            // The background is the desktop's own, so the window is always taken.
            (void)desktop->InsertBefore(std::move(valid), desktop->Background);
        }
    }
    ReadPalette(s);
    return true;
}

bool WriteDesktop(TStream& s) {
    s.Write(DesktopSignature.data(), DesktopSignature.size());
    WriteDesktopViews(s);
    StoreIndexes(s);
    StoreHistory(s);
    return s.Ok();
}

void ReadDesktop(TStream& s) {
    std::array<char, DesktopSignature.size()> signature{};
    s.Read(signature.data(), signature.size());
    if (std::string_view(signature.data(), signature.size()) != DesktopSignature) {
        ShowError("Error: Invalid Desktop file.");
        return;
    }
    if (!ReadDesktopViews(s)) return;
    LoadIndexes(s);
    ReadHistory(s);
    if (!s.Ok()) ShowError("Error reading desktop file");
}

void SaveDesktop() {
    if (DesktopPath.empty() || TProgram::LowMemory()) return;
    // The whole file is composed first, so a failure half-way touches nothing on disk.
    TMemoryStream composed;
    bool saved = WriteDesktop(composed);
    if (saved) {
        const std::vector<uint8_t>& bytes = composed.Bytes();
        const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        saved = SaveFileContents(DesktopPath, contents, "").Status == SaveStatus::kSaved;
    }
    if (!saved) ShowError("Could not create KDXEDIT.DSK.");
}

void LoadDesktop() {
    if (TProgram::LowMemory()) {
        TProgram::Application->OutOfMemory();
        return;
    }
    // Only a regular file is opened: a pipe or a device there would block the program.
    if (DesktopPath.empty() || !IsRegularFile(DesktopPath)) {
        ShowError("Could not open desktop file");
        return;
    }
    TBufStream s(DesktopPath, stOpenRead, kStreamBufferSize);
    if (!s.Ok()) {
        ShowError("Could not open desktop file");
        return;
    }
    ReadDesktop(s);
}
