/*
 * Builds and runs a file dialog: a name line with history, a two-column list of the directory's
 * entries that match WildCard, buttons chosen by option flags, and an info pane. When the list's
 * focus moves, it broadcasts cmFileFocused with a pointer to the entry; the name line copies it
 * unless it has the focus, and the pane always copies it. Choosing an entry broadcasts
 * cmFileDoubleClicked, which the dialog turns into cmOK. Valid decides what accepting means: a
 * wildcard or a directory reloads the list and keeps the dialog open, and only a plain name in an
 * existing directory closes it.
 */
#include "framework/dialogs/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog_consts.h"
#include "framework/dialogs/format_str.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/message_box.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/commands.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/scroll_bar.h"

namespace {

const TPalette infoPanePalette(std::string_view("\x1E", 1));

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

TFileInputLine::TFileInputLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen) {
    // Without broadcasts the line would never hear cmFileFocused.
    EventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmFileFocused &&
        !(State & sfSelected)) {
        const auto* rec = static_cast<const TSearchRec*>(event.Message.InfoPtr);
        if (rec != nullptr) {
            std::string text = rec->Name;
            if (rec->IsDirectory) {
                auto* dialog = dynamic_cast<TFileDialog*>(Owner);
                text += "/";
                if (dialog != nullptr) text += dialog->WildCard;
            }
            Data = text.substr(0, static_cast<size_t>(MaxLen));
            CurPos = static_cast<int>(Data.size());
            // The cursor goes to the end and the view scrolls to show it: a 40-character text in a
            // 28-wide line gives FirstPos 40 - 28 + 2 = 14; short texts give 0.
            FirstPos = std::max(0, CurPos - Size.x + 2);
            SelStart = SelEnd = 0;
            DrawView();
        }
    }
}

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar)
    : TListViewer(bounds, 2, nullptr, scrollBar) {}

const TSearchRec* TFileList::Entry(int item) const {
    // Out-of-range items give null, so callers may pass Focused even on an empty list.
    if (item < 0 || item >= static_cast<int>(Entries.size())) return nullptr;
    return &Entries[static_cast<size_t>(item)];
}

std::string TFileList::GetText(int item, int maxLen) {
    const TSearchRec* rec = Entry(item);
    if (rec == nullptr) return std::string();
    std::string text = rec->Name + (rec->IsDirectory ? "/" : "");
    return text.substr(0, static_cast<size_t>(maxLen));
}

void TFileList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    if (const TSearchRec* rec = Entry(item)) {
        // The pointer points into Entries, and the next ReadDirectory replaces that vector, so
        // listeners copy the entry instead of keeping the pointer.
        Message(Owner, evBroadcast, cmFileFocused, const_cast<TSearchRec*>(rec));
    }
}

void TFileList::SetState(uint16_t state, bool enable) {
    TListViewer::SetState(state, enable);
    // Taking the focus shows the focused entry in the name line at once.
    if ((state & sfSelected) && enable) {
        if (const TSearchRec* rec = Entry(Focused)) {
            Message(Owner, evBroadcast, cmFileFocused, const_cast<TSearchRec*>(rec));
        }
    }
}

void TFileList::SelectItem(int item) {
    // Only a real entry is chosen; clicks past the end of the list do nothing.
    if (Entry(item) != nullptr) Message(Owner, evBroadcast, cmFileDoubleClicked, this);
}

void TFileList::ReadDirectory(const std::string& directory, const std::string& wildCard) {
    WildCard = wildCard;
    Entries = ::ReadDirectory(directory, wildCard);
    // The top and focus are reset before the range shrinks, so they never point past a shorter
    // list; an empty list focuses nothing and broadcasts nothing.
    TopItem = 0;
    Focused = 0;
    SetRange(static_cast<int>(Entries.size()));
    if (Range > 0) FocusItem(0);
    DrawView();
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
    EventMask |= evBroadcast;
}

const TPalette* TFileInfoPane::GetPalette() const {
    return &infoPanePalette;
}

void TFileInfoPane::Draw() {
    uint8_t color = static_cast<uint8_t>(GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    std::string dir = Directory;
    // The end of the path shows when it is too long; a pane squeezed by a tiny terminal shows
    // none of it.
    const size_t room = static_cast<size_t>(std::max(Size.x - 2, 0));
    // The tail of the path is kept: with Size.x 47, room is 45, and a 60-character path loses its
    // first 15 characters.
    if (dir.size() > room) dir = dir.substr(dir.size() - room);
    b.MoveStr(1, dir, color);
    WriteLine(0, 0, Size.x, 1, b);
    b.MoveChar(0, ' ', color, Size.x);
    if (HasFile) {
        std::string name = File.Name + (File.IsDirectory ? "/" : "");
        std::tm when{};
        localtime_r(&File.Time, &when);
        std::string size =
            File.IsDirectory ? std::string("Directory") : FormatStr("%d", {File.Size});
        std::string date =
            FormatStr("%s %02d, %d  %02d:%02d", {kMonths[when.tm_mon % 12], when.tm_mday,
                                                 when.tm_year + 1900, when.tm_hour, when.tm_min});
        // The date is right-aligned, the size ends two columns before it, and the name is cut two
        // columns before the size. With Size.x 47, the 19-character date and a 4-character size
        // give dateX 27, sizeX 21, and at most 19 name characters.
        int dateX = Size.x - 1 - static_cast<int>(date.size());
        int sizeX = dateX - 2 - static_cast<int>(size.size());
        b.MoveStr(1, name.substr(0, static_cast<size_t>(std::max(sizeX - 2, 0))), color);
        if (sizeX > 1) b.MoveStr(sizeX, size, color);
        // The ".." entry shows no date.
        if (File.Name != ".." && dateX > 1) b.MoveStr(dateX, date, color);
    }
    // The first pass writes the file line built above; each later row gets the refilled blank
    // line.
    for (int y = 1; y < Size.y; ++y) {
        WriteLine(0, static_cast<int16_t>(y), Size.x, 1, b);
        b.MoveChar(0, ' ', color, Size.x);
    }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmFileFocused &&
        event.Message.InfoPtr != nullptr) {
        // The entry is copied, because the pointer points into the list's vector.
        File = *static_cast<const TSearchRec*>(event.Message.InfoPtr);
        HasFile = true;
        DrawView();
    }
}

TFileDialog::TFileDialog(std::string wildCard, std::string title, std::string inputName,
                         uint16_t options, uint8_t historyId)
    : TDialog(TRect(15, 1, 64, 20), std::move(title)), WildCard(std::move(wildCard)) {
    Options |= ofCentered;
    // An empty wildcard defaults to "*.*".
    if (WildCard.empty()) WildCard = "*.*";

    FileName = InsertInputWithHistory(
        *this, std::make_unique<TFileInputLine>(TRect(3, 3, 31, 4), kMaxStringLength), inputName,
        CStrLen(inputName) + 1, historyId);
    FileName->Data = WildCard.substr(0, kMaxStringLength);

    TScrollBar* bar = Make<TScrollBar>(TRect(3, 14, 34, 15));
    FileList = Make<TFileList>(TRect(3, 6, 34, 14), bar);
    Make<TLabel>(TRect(2, 5, 8, 6), "~F~iles", FileList);

    int16_t y = 3;
    // Only the first button added is the default, and buttons stack three rows apart from row 3.
    // With fdOpenButton and fdReplaceButton, Open is at row 3, Replace at 6 and Cancel at 9.
    uint8_t defaultFlag = bfDefault;
    auto addButton = [&](const char* text, uint16_t command) {
        Make<TButton>(TRect(35, y, 46, static_cast<int16_t>(y + 2)), text, command, defaultFlag);
        defaultFlag = bfNormal;
        y = static_cast<int16_t>(y + 3);
    };
    if (options & fdOpenButton) addButton("~O~pen", cmFileOpen);
    // The OK button sends cmFileOpen, the same command as Open.
    if (options & fdOKButton) addButton("O~K~", cmFileOpen);
    if (options & fdReplaceButton) addButton("~R~eplace", cmFileReplace);
    if (options & fdClearButton) addButton("~C~lear", cmFileClear);
    addButton("Cancel", cmCancel);
    if (options & fdHelpButton) addButton("Help", cmHelp);

    InfoPane = Make<TFileInfoPane>(TRect(1, 16, 48, 18));
    SelectNext(false);

    Directory = CurrentDirectory();
    // With fdNoLoadDir the list stays empty until SetData or Valid loads a directory.
    if (!(options & fdNoLoadDir)) ReadDirectory();
}

void TFileDialog::ReadDirectory() {
    InfoPane->Directory = Directory + WildCard;
    // HasFile is cleared so an empty directory shows no stale entry; a non-empty list sets it
    // again when its first entry is broadcast.
    InfoPane->HasFile = false;
    FileList->ReadDirectory(Directory, WildCard);
    InfoPane->DrawView();
}

std::string TFileDialog::GetFileName() {
    std::string name = FileName->Data;
    // Trim blanks around the name.
    size_t first = name.find_first_not_of(' ');
    size_t last = name.find_last_not_of(' ');
    // A name of only blanks becomes empty; the result is expanded against Directory.
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    return FExpand(name, Directory);
}

void TFileDialog::GetData(std::span<std::byte> rec) {
    // A record shorter than DataSize is left untouched; otherwise it gets a zero-filled counted
    // name of at most kMaxStringLength characters.
    if (rec.size() < DataSize()) return;
    auto* bytes = reinterpret_cast<uint8_t*>(rec.data());
    std::string name = GetFileName().substr(0, kMaxStringLength);
    std::memset(bytes, 0, kMaxStringLength + 1);
    bytes[0] = static_cast<uint8_t>(name.size());
    std::memcpy(bytes + 1, name.data(), name.size());
}

void TFileDialog::SetData(std::span<const std::byte> rec) {
    // The base fills the name line from the record first; only a wildcard text then changes
    // Directory and WildCard and reloads the list.
    TDialog::SetData(rec);
    const std::string& text = FileName->Data;
    if (!text.empty() && HasWildcards(text)) {
        // A wildcard to start with: possibly with a directory in front.
        std::string dir, mask;
        SplitPath(text, dir, mask);
        if (!dir.empty()) Directory = WithSlash(FExpand(dir, Directory));
        WildCard = mask;
        FileName->SetText(WildCard);
        ReadDirectory();
        FileName->Select();
    }
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What == evCommand) {
        switch (event.Message.Command) {
            case cmFileOpen:
            case cmFileReplace:
            case cmFileClear:
                // These commands end the dialog with their own value, so the caller can tell Open,
                // Replace and Clear apart.
                EndModal(event.Message.Command);
                ClearEvent(event);
                break;
            default:
                break;
        }
    } else if (event.What == evBroadcast && event.Message.Command == cmFileDoubleClicked) {
        // Choosing an entry of the list is the same as pressing the default button.
        event.What = evCommand;
        event.Message.Command = cmOK;
        event.Message.InfoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
    }
}

bool TFileDialog::Valid(uint16_t command) {
    // These commands close the dialog without checking the name.
    if (command == cmValid || command == cmCancel || command == cmFileClear) return true;
    if (!TDialog::Valid(command)) return false;
    std::string typed = FileName->Data;
    // A blank name keeps the dialog open and shows no message.
    if (typed.find_first_not_of(' ') == std::string::npos) return false;
    std::string full = GetFileName();
    // A wildcard switches to its directory and filter and keeps the dialog open.
    if (HasWildcards(full)) {
        std::string dir, mask;
        SplitPath(full, dir, mask);
        if (!IsDirectory(dir)) {
            MessageBox("Invalid drive or directory", {}, mfError | mfOKButton);
            return false;
        }
        Directory = WithSlash(dir);
        WildCard = mask;
        FileName->SetText(WildCard);
        ReadDirectory();
        FileName->Select();
        return false;
    }
    // An existing directory is entered with the current filter; the dialog stays open.
    if (IsDirectory(full)) {
        Directory = WithSlash(full);
        FileName->SetText(WildCard);
        ReadDirectory();
        FileName->Select();
        return false;
    }
    std::string dir, name;
    SplitPath(full, dir, name);
    if (!IsDirectory(dir)) {
        MessageBox("Invalid drive or directory", {}, mfError | mfOKButton);
        return false;
    }
    // A missing or over-long name is refused even when its directory exists.
    if (name.empty() || name.size() > kMaxStringLength) {
        MessageBox("Invalid file name.", {}, mfError | mfOKButton);
        return false;
    }
    return true;
}
