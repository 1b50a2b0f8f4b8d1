// Stream records of the dialog controls: load constructors and Store.
//
// dialog:        the window record.
// button:        view, title (counted string), command, flags (8), default flag (8).
// static text:   view, text (16-bit length, then the characters: texts may exceed 255).
// label:         static text, the linked control (peer reference).
// input line:    view, maximum length, cursor, first shown, selection start and end, then the
//                text (counted string).
// check boxes, radio buttons:
//                view, value, selected item, number of items, each item as a counted string.
// history:       view, the linked input line (peer reference), the history list number.
// list viewer:   view, horizontal and vertical bar (peer references), columns, top item,
//                focused item, range.
// list box:      list viewer, number of items, each item as a counted string.
// All numbers 16-bit little-endian unless marked. Counts are checked against the bytes left
// before anything is allocated; positions are brought back inside the text or list they index.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/static_text.h"
#include "framework/streams/streamable.h"
#include "framework/views/scroll_bar.h"

namespace {

std::string ReadLongStr(TStream& s) {
    const uint16_t length = s.ReadU16();
    if (length > s.Remaining()) {
        s.Error(stReadError, 0);
        return {};
    }
    std::string text(length, '\0');
    s.Read(text.data(), length);
    return text;
}

void WriteLongStr(TStream& s, const std::string& text) {
    const size_t length = std::min<size_t>(text.size(), 0xFFFF);
    s.WriteU16(uint16_t(length));
    s.Write(text.data(), length);
}

// A list of counted strings after its 16-bit count; every item takes at least its length byte.
std::vector<std::string> ReadStrings(TStream& s) {
    const uint16_t count = s.ReadU16();
    std::vector<std::string> items;
    if (count > s.Remaining()) {
        s.Error(stReadError, 0);
        return items;
    }
    items.reserve(count);
    for (uint16_t i = 0; i < count && s.Ok(); ++i) items.push_back(s.ReadStr());
    return items;
}

void WriteStrings(TStream& s, const std::vector<std::string>& items) {
    const size_t count = std::min<size_t>(items.size(), 0xFFFF);
    s.WriteU16(uint16_t(count));
    for (size_t i = 0; i < count; ++i) s.WriteStr(items[i]);
}

}  // namespace

// Dialog

TDialog::TDialog(TStream& s) : TWindow(s) {}

// Button

TButton::TButton(TStream& s)
    : TView(s),
      Title(s.ReadStr()),
      Command(s.ReadU16()),
      Flags(s.ReadU8()),
      AmDefault(s.ReadU8() != 0) {
    // Whether the command is available is a matter of the running program, not of the record.
    if (CommandEnabled(Command))
        State &= ~sfDisabled;
    else
        State |= sfDisabled;
}

void TButton::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Title);
    s.WriteU16(Command);
    s.WriteU8(Flags);
    s.WriteU8(AmDefault ? 1 : 0);
}

// Static text and label

TStaticText::TStaticText(TStream& s) : TView(s), Text(ReadLongStr(s)) {}

void TStaticText::Store(TStream& s) const {
    TView::Store(s);
    WriteLongStr(s, Text);
}

TLabel::TLabel(TStream& s) : TStaticText(s) {
    GetPeerViewPtr(s, Link);
}

void TLabel::Store(TStream& s) const {
    TStaticText::Store(s);
    PutPeerViewPtr(s, Link);
}

// Input line

TInputLine::TInputLine(TStream& s) : TView(s) {
    EventMask |= evPaste;  // whatever mask the record holds, as a new input line
    MaxLen = std::min<int>(s.ReadU16(), 255);
    CurPos = s.ReadU16();
    FirstPos = s.ReadU16();
    SelStart = s.ReadU16();
    SelEnd = s.ReadU16();
    Data = s.ReadStr();
    if (Data.size() > size_t(MaxLen)) Data.resize(size_t(MaxLen));
    const int length = int(Data.size());
    CurPos = std::min(CurPos, length);
    FirstPos = std::min(FirstPos, length);
    SelStart = std::min(SelStart, length);
    SelEnd = std::clamp(SelEnd, SelStart, length);
}

void TInputLine::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU16(uint16_t(MaxLen));
    s.WriteU16(uint16_t(CurPos));
    s.WriteU16(uint16_t(FirstPos));
    s.WriteU16(uint16_t(SelStart));
    s.WriteU16(uint16_t(SelEnd));
    s.WriteStr(Data);
}

// Check boxes and radio buttons

TCluster::TCluster(TStream& s) : TView(s) {
    Value = s.ReadU16();
    Sel = s.ReadU16();
    Strings = ReadStrings(s);
    if (Sel >= int(Strings.size())) Sel = 0;
}

void TCluster::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU16(Value);
    s.WriteU16(uint16_t(Sel));
    WriteStrings(s, Strings);
}

// History

THistory::THistory(TStream& s) : TView(s) {
    GetPeerViewPtr(s, Link);
    HistoryId = s.ReadU16();
}

void THistory::Store(TStream& s) const {
    TView::Store(s);
    PutPeerViewPtr(s, Link);
    s.WriteU16(HistoryId);
}

// List viewer and list box

TListViewer::TListViewer(TStream& s) : TView(s) {
    EventMask |= evMouseWheel;  // whatever mask the record holds, as a new list viewer
    GetPeerViewPtr(s, HScrollBar);
    GetPeerViewPtr(s, VScrollBar);
    NumCols = std::max<int16_t>(s.ReadI16(), 1);
    TopItem = std::max<int>(s.ReadI16(), 0);
    Focused = std::max<int>(s.ReadI16(), 0);
    Range = std::max<int>(s.ReadI16(), 0);
    if (Focused >= Range) Focused = Range > 0 ? Range - 1 : 0;
    if (TopItem > Focused) TopItem = Focused;
}

void TListViewer::Store(TStream& s) const {
    TView::Store(s);
    PutPeerViewPtr(s, HScrollBar);
    PutPeerViewPtr(s, VScrollBar);
    s.WriteI16(NumCols);
    s.WriteI16(int16_t(TopItem));
    s.WriteI16(int16_t(Focused));
    s.WriteI16(int16_t(Range));
}

TListBox::TListBox(TStream& s) : TListViewer(s), List(ReadStrings(s)) {
    // The range is the list's length, whatever the record said; the bars are set from it when
    // the list box is next given a list or drawn.
    Range = int(List.size());
    if (Focused >= Range) Focused = Range > 0 ? Range - 1 : 0;
    if (TopItem > Focused) TopItem = Focused;
}

void TListBox::Store(TStream& s) const {
    TListViewer::Store(s);
    WriteStrings(s, List);
}
