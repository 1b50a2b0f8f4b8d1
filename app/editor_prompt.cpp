#include "app/editor_prompt.h"

#include <string>

#include "app/search_dialogs.h"
#include "editor/editor_defs.h"
#include "editor/search.h"
#include "framework/dialogs/dialog_consts.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/dialogs/message_box.h"
#include "framework/views/desktop.h"
#include "framework/views/program.h"

namespace {

constexpr uint16_t kErrorFlags = mfError | mfOKButton;
constexpr uint16_t kQuestionFlags = mfInformation | mfYesButton | mfNoButton | mfCancelButton;
constexpr uint16_t kOverwriteFlags = mfWarning | mfYesButton | mfNoButton;

// The counted string that info refers to; empty when there is none.
std::string FileNameOf(const void* info) {
    if (info == nullptr) return std::string();
    const auto* bytes = static_cast<const uint8_t*>(info);
    return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
}

// Runs a dialog on the record that a request's info points at; the kind of request says which
// record type that is.
template <typename Record>
uint16_t RunDialog(std::unique_ptr<TDialog> dialog, void* info) {
    if (TProgram::Application == nullptr || info == nullptr) return cmCancel;
    return TProgram::Application->ExecuteDialog(std::move(dialog), *static_cast<Record*>(info));
}

// The Save As request's record: a counted file name.
struct FileNameRecord {
    uint8_t Bytes[kMaxStringLength + 1];
};

}  // namespace

TRect ReplacePromptBounds(int16_t cursorScreenLine) {
    TRect r(0, 1, 40, 8);
    TPoint origin(0, 0);
    TPoint size(80, 23);
    if (TProgram::Desktop != nullptr) {
        origin = TProgram::Desktop->MakeGlobal(TPoint(0, 0));
        size = TProgram::Desktop->Size;
    }
    r.Move(static_cast<int16_t>((size.x - 40) / 2), 0);
    // The screen line just below the top box, plus one line of margin.
    const int16_t below = static_cast<int16_t>(origin.y + r.b.y + 1);
    if (cursorScreenLine <= below) r.Move(0, static_cast<int16_t>(size.y - 8 - 2));
    return r;
}

uint16_t AppEditorPrompt(uint16_t kind, void* info) {
    // Told to stop from outside: nobody can answer, and the modified texts have gone to new
    // files already (emergency_save.h). Nothing is shown, saved or dropped.
    if (TProgram::QuitForced()) return cmCancel;
    switch (kind) {
        case epNoMemory:
            return MessageBox("Not enough memory for this operation.", {}, kErrorFlags);
        case epReadError:
            return MessageBox("Error reading file %s.", {FileNameOf(info)}, kErrorFlags);
        case epWriteError:
            return MessageBox("Error writing file %s.", {FileNameOf(info)}, kErrorFlags);
        case epCreateError:
            return MessageBox("Error creating file %s.", {FileNameOf(info)}, kErrorFlags);
        case epSaveModified:
            return MessageBox("%s has been modified. Save?", {FileNameOf(info)}, kQuestionFlags);
        case epSaveUntitled:
            return MessageBox("Save untitled file?", {}, kQuestionFlags);
        case epSaveAs:
            if (info == nullptr) return cmCancel;
            return RunDialog<FileNameRecord>(
                std::make_unique<TFileDialog>("*.*", "Save file as", "~N~ame", fdOKButton,
                                              hlSaveAsName),
                info);
        case epFind:
            if (info == nullptr) return cmCancel;
            return RunDialog<FindRequest>(MakeFindDialog(), info);
        case epNotFound:
            return MessageBox("Search string not found.", {}, kErrorFlags);
        case epReplace:
            if (info == nullptr) return cmCancel;
            return RunDialog<ReplaceRequest>(MakeReplaceDialog(), info);
        case epReplacePrompt:
            return MessageBoxRect(ReplacePromptBounds(ScreenPosOfInfo(info).y),
                                  "Replace This Occurence?", {}, kQuestionFlags);
        case epChangedOnDisk:
            return MessageBox("%s has changed on disk. Overwrite?", {FileNameOf(info)},
                              kOverwriteFlags);
        default:
            return cmCancel;
    }
}
