/*
 * Implements the history drop-down. THistory records its linked input line's text under HistoryId.
 * When opened, it builds a THistoryWindow holding a THistoryViewer, runs it modally through its
 * owner and copies the chosen entry back into the line. The viewer reads entries by index from the
 * global history list, so recording just before opening makes the line's current text entry 0.
 * InsertLabelAndHistory places the label and the button relative to an input line's bounds.
 */
#include "framework/dialogs/history.h"

#include <algorithm>

#include "framework/dialogs/dialog_consts.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/static_text.h"
#include "framework/history/history_list.h"
#include "framework/platform/key_codes.h"
#include "framework/views/commands.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"

namespace {

// Arrow, sides.
const TPalette historyPalette(std::string_view("\x16\x17", 2));
// Frame passive, frame active, frame icons, scroll bar page, scroll bar icons, list normal,
// list selected: the dialog's colours for them.
const TPalette historyWindowPalette(std::string_view("\x13\x13\x15\x18\x19\x13\x14", 7));
// Active, inactive, focused, selected, divider, mapped to the window's list colours.
const TPalette historyViewerPalette(std::string_view("\x06\x06\x07\x06\x06", 5));

}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* link, uint16_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
    // Post-processing lets the button see the Down key after the focused input line has passed it
    // on. The broadcast mask lets it hear focus release and cmRecordHistory.
    Options |= ofPostProcess;
    EventMask |= evBroadcast;
}

const TPalette* THistory::GetPalette() const {
    return &historyPalette;
}

void THistory::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, '\xDE', static_cast<uint8_t>(GetColor(2)), 1);
    b.MoveChar(1, '\x19', static_cast<uint8_t>(GetColor(1)), 1);
    b.MoveChar(2, '\xDD', static_cast<uint8_t>(GetColor(2)), 1);
    WriteLine(0, 0, Size.x, 1, b);
}

void THistory::RecordHistory(const std::string& text) {
    HistoryAdd(static_cast<uint8_t>(HistoryId), text);
}

void THistory::Open(TEvent& event) {
    ClearEvent(event);
    if (Link == nullptr || Owner == nullptr) return;
    // The line must hold the focus before its text is recorded and the list opened; if focusing
    // fails, nothing happens.
    if (!Link->Focus()) return;
    RecordHistory(Link->Data);
    // Below the input line, from its left edge to the history button's right edge, at most
    // seven entries high, kept inside the owner.
    TRect r = Link->GetBounds();
    // Example: a line on rows 5 to 6 gives rows 4 to 13, nine rows. The window's one-cell frame
    // leaves seven list rows, the first on the line's own row.
    r.b.x = static_cast<int16_t>(Origin.x + Size.x);
    r.a.y = static_cast<int16_t>(r.a.y - 1);
    r.b.y = static_cast<int16_t>(r.b.y + 7);
    TRect limit = Owner->GetExtent();
    r.Intersect(limit);
    // Fewer than three rows leave no list row between the top and bottom frame lines, so no window
    // is opened.
    if (r.b.y - r.a.y < 3) return;
    auto window = std::make_unique<THistoryWindow>(r, HistoryId);
    // The newest entry is the text already in the line: offer the one before it.
    if (!Link->Data.empty() && window->Viewer->Range > 1) window->Viewer->FocusItem(1);
    // ExecView takes ownership of the window and returns it with the command that ended the run;
    // SetText below selects the whole new text.
    auto run = Owner->ExecView(std::move(window));
    if (run.Command == cmOK && run.View) {
        std::string chosen = run.View->GetSelection();
        Link->SetText(chosen);
        Link->DrawView();
    }
}

void THistory::HandleEvent(TEvent& event) {
    // The base handler runs first; any mouse press that reaches the button opens the list.
    TView::HandleEvent(event);
    if (event.What == evMouseDown || (event.What == evKeyDown && event.KeyDown.KeyCode == kbDown &&
                                      Link != nullptr && (Link->State & sfFocused))) {
        Open(event);
        return;
    }
    if (event.What == evBroadcast && Link != nullptr) {
        if ((event.Message.Command == cmReleasedFocus && event.Message.InfoPtr == Link) ||
            event.Message.Command == cmRecordHistory) {
            // Recording happens both when the focus leaves the line and on cmRecordHistory, so
            // accepting the dialog while the line still has the focus also stores its text.
            RecordHistory(Link->Data);
        }
    }
}

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               uint16_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
    SetRange(HistoryCount(static_cast<uint8_t>(historyId)));
    if (HScrollBar != nullptr) {
        // The horizontal range lets the widest entry scroll fully into view, with 3 columns of
        // slack. E.g. a widest entry of 40 in a 30-wide viewer gives 13; a narrower list gives 0.
        HScrollBar->SetRange(0, static_cast<int16_t>(std::max(HistoryWidth() - Size.x + 3, 0)));
    }
}

const TPalette* THistoryViewer::GetPalette() const {
    return &historyViewerPalette;
}

std::string THistoryViewer::GetText(int item, int maxLen) {
    return HistoryStr(static_cast<uint8_t>(HistoryId), item).substr(0, static_cast<size_t>(maxLen));
}

int THistoryViewer::HistoryWidth() {
    int width = 0;
    for (int i = 0; i < Range; ++i) {
        // Each entry is fetched and cut at 255 characters, so the cost grows with the number of
        // entries.
        width = std::max(width, static_cast<int>(GetText(i, 255).size()));
    }
    return width;
}

void THistoryViewer::HandleEvent(TEvent& event) {
    if ((event.What == evMouseDown && event.Mouse.DoubleClick) ||
        (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter)) {
        // Ending the run with cmOK lets THistory::Open read the focused entry through
        // GetSelection.
        EndModal(cmOK);
        ClearEvent(event);
        return;
    }
    if ((event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) ||
        (event.What == evCommand && event.Message.Command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(event);
        return;
    }
    // Other events, including arrow keys and single clicks, go to the list viewer to move the
    // focus.
    TListViewer::HandleEvent(event);
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint16_t historyId)
    : TWindow(bounds, std::string(), wnNoNumber) {
    Flags = wfClose;
    TRect r = GetExtent();
    // The list fills the interior inside the one-cell frame.
    r.Grow(-1, -1);
    TScrollBar* vBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* hBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    Viewer = Make<THistoryViewer>(r, hBar, vBar, historyId);
}

const TPalette* THistoryWindow::GetPalette() const {
    return &historyWindowPalette;
}

void THistoryWindow::HandleEvent(TEvent& event) {
    // A press outside the drop-down list closes it, as Esc does.
    if (event.What == evMouseDown && !MouseInView(event.Mouse.Where)) {
        EndModal(cmCancel);
        ClearEvent(event);
        return;
    }
    TWindow::HandleEvent(event);
}

std::string THistoryWindow::GetSelection() {
    // An empty history has no focused entry to read, so the empty string is returned even after
    // cmOK.
    return Viewer->Range > 0 ? Viewer->GetText(Viewer->Focused, 255) : std::string();
}

void InsertLabelAndHistory(TGroup& group, TInputLine& line, std::string label, int labelWidth,
                           uint16_t historyId) {
    const TRect r = line.GetBounds();
    // The label occupies the row above the line, starting one column to the left of it.
    group.Make<TLabel>(TRect(static_cast<int16_t>(r.a.x - 1), static_cast<int16_t>(r.a.y - 1),
                             static_cast<int16_t>(r.a.x - 1 + labelWidth), r.a.y),
                       std::move(label), &line);
    // The button is three columns wide, sits just right of the line and spans the same rows.
    group.Make<THistory>(TRect(r.b.x, r.a.y, static_cast<int16_t>(r.b.x + 3), r.b.y), &line,
                         historyId);
}
