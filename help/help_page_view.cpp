/*
 * Displays the help page that the owned reader gives for a context number, wrapped to the view's
 * width, and lets the user pick and follow its numbered cross-references. Draw, ShowSelected,
 * HandleEvent and OpenReference all read reference positions through LocateReference, whose line
 * numbers start at 1 while Delta counts from 0. SelectedRef is the state they share: keys and
 * clicks change it, Draw paints it, and Enter or a double click passes its target context to
 * OpenReference, which swaps in a new page from the same reader.
 */
#include "help/help_page_view.h"

#include <algorithm>
#include <string>

#include "framework/views/group.h"

namespace {

// Maps the view's colours 1, 2 and 3 to the owner's entries 6, 7 and 8; inside the help window
// those become application entries 133, 134 and 135.
const TPalette kHelpViewPalette{6, 7, 8};

enum HelpColor : uint8_t { kNormalText = 1, kReference = 2, kSelectedReference = 3 };

}  // namespace

HelpPageView::HelpPageView(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                           std::unique_ptr<HelpFileReader> reader, uint16_t context)
    : TScroller(bounds, hScrollBar, vScrollBar), Reader(std::move(reader)) {
    Options |= ofSelectable;
    GrowMode = gfGrowHiX | gfGrowHiY;
    Page = Reader->PageFor(context);
    Page->SetWrapWidth(int16_t(Size.x));
    // The horizontal limit is fixed at kTextColumns; the vertical limit is the page's line count
    // at the view's current width.
    SetLimit(kTextColumns, Page->LineCount());
    SelectedRef = 1;
}

void HelpPageView::ChangeBounds(const TRect& bounds) {
    // The base class updates Size first, so the page is re-wrapped to the new width and only the
    // vertical limit follows it.
    TScroller::ChangeBounds(bounds);
    Page->SetWrapWidth(int16_t(Size.x));
    SetLimit(Limit.x, Page->LineCount());
}

const TPalette* HelpPageView::GetPalette() const {
    return &kHelpViewPalette;
}

void HelpPageView::Draw() {
    const uint8_t normal = MapColor(kNormalText);
    const uint8_t reference = MapColor(kReference);
    const uint8_t selected = MapColor(kSelectedReference);
    Page->SetWrapWidth(int16_t(Size.x));
    const int references = Page->ReferenceCount();

    // The references are in text order: skip those above the first row shown.
    int i = 0;
    HelpReferencePlace key;
    // Leaves i as the number of the first reference below Delta.y, with key holding it; when every
    // reference lies above, i equals references and key's line is above every row drawn, so
    // nothing is coloured.
    while (i < references) {
        key = Page->LocateReference(++i);
        if (key.Line > Delta.y) break;
    }

    TDrawBuffer row;
    // Rows are clipped to the draw buffer's capacity as well as to the view.
    const int width = std::min<int>(Size.x, TDrawBuffer::Length());
    for (int r = 1; r <= Size.y; ++r) {
        const int lineNumber = r + Delta.y;
        row.MoveChar(0, ' ', normal, width);
        const std::string line = Page->LineText(lineNumber);
        // A line shorter than the horizontal offset leaves the row blank; otherwise at most width
        // characters from column Delta.x are copied.
        if (size_t(Delta.x) < line.size()) {
            row.MoveStr(0, std::string_view(line).substr(size_t(Delta.x), size_t(width)), normal);
        }
        // Only the colour of a reference's cells changes; what lies left of the view or past its
        // right edge is not shown.
        while (key.Line == lineNumber) {
            int length = key.Length;
            int column = key.Column;
            // A reference that starts left of the view is trimmed: with Delta.x = 5, column 3 and
            // length 6 it is coloured from view column 0 for 4 cells.
            if (column < Delta.x) {
                length -= Delta.x - column;
                column = Delta.x;
            }
            const int start = column - Delta.x;
            const int count = std::min(length, width - start);
            // A count of zero or less means the reference lies wholly outside the visible columns;
            // i is compared with SelectedRef to pick the colour.
            if (count > 0) row.MoveChar(start, 0, i == SelectedRef ? selected : reference, count);
            if (++i <= references) {
                key = Page->LocateReference(i);
            } else {
                key.Line = 0;
            }
        }
        WriteLine(0, r - 1, width, 1, row);
    }
}

void HelpPageView::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    const int references = Page->ReferenceCount();
    switch (event.What) {
        case evKeyDown:
            switch (event.KeyDown.KeyCode) {
                case kbTab:
                    if (references > 0) {
                        // Tab wraps from the last reference back to the first; Shift+Tab below
                        // wraps the other way.
                        SelectedRef = int16_t(SelectedRef >= references ? 1 : SelectedRef + 1);
                        ShowSelected();
                    }
                    break;
                case kbShiftTab:
                    if (references > 0) {
                        SelectedRef = int16_t(SelectedRef <= 1 ? references : SelectedRef - 1);
                        ShowSelected();
                    }
                    break;
                case kbEnter:
                    // On a page without references SelectedRef stays 1 while references is 0, so
                    // Enter does nothing.
                    if (SelectedRef <= references) {
                        OpenReference(Page->LocateReference(SelectedRef).TargetContext);
                    }
                    break;
                case kbEsc:
                    // Esc becomes a cmClose command put back in the event queue rather than being
                    // handled here.
                    event.What = evCommand;
                    event.Message.Command = cmClose;
                    event.Message.InfoPtr = nullptr;
                    PutEvent(event);
                    break;
                default:
                    // Other keys return before the redraw and are left uncleared.
                    return;
            }
            DrawView();
            ClearEvent(event);
            break;
        case evMouseDown: {
            const TPoint mouse = MakeLocal(event.Mouse.Where);
            // x and y are page coordinates from 0; place.Line is compared with y + 1 because
            // reference lines count from 1.
            const int x = mouse.x + Delta.x;
            const int y = mouse.y + Delta.y;
            for (int i = 1; i <= references; ++i) {
                const HelpReferencePlace place = Page->LocateReference(i);
                if (place.Line == y + 1 && place.Column <= x && x < place.Column + place.Length) {
                    SelectedRef = int16_t(i);
                    DrawView();
                    // A single click only selects; a double click also opens the reference.
                    if (event.Mouse.DoubleClick) OpenReference(place.TargetContext);
                    ClearEvent(event);
                    break;
                }
            }
            break;
        }
        case evCommand:
            // The close request ends the modal run only when the owner is modal; otherwise it
            // passes on.
            if (event.Message.Command == cmClose && Owner && (Owner->State & sfModal)) {
                EndModal(cmClose);
                ClearEvent(event);
            }
            break;
        default:
            break;
    }
}

void HelpPageView::ShowSelected() {
    const HelpReferencePlace place = Page->LocateReference(SelectedRef);
    TPoint d = Delta;
    if (place.Column < d.x) {
        // A reference left of the view moves to the left edge; one past the right edge ends one
        // column short of it: with Size.x = 70, column 60 and length 15, d.x becomes 6 and the
        // last cell lands at view column 68.
        d.x = place.Column;
    } else if (place.Column + place.Length > d.x + Size.x) {
        // One column more than an exact fit.
        d.x = place.Column + place.Length - Size.x + 1;
    }
    if (place.Line <= d.y) d.y = place.Line - 1;
    if (place.Line > d.y + Size.y) d.y = place.Line - Size.y;
    if (d != Delta) ScrollTo(d.x, d.y);
}

void HelpPageView::OpenReference(uint16_t context) {
    // The old page is released before the reader builds the new one.
    Page.reset();
    Page = Reader->PageFor(context);
    Page->SetWrapWidth(int16_t(Size.x));
    // The new page starts at the top; SelectedRef returns to 1 even on a page without references.
    ScrollTo(0, 0);
    SetLimit(Limit.x, Page->LineCount());
    SelectedRef = 1;
    DrawView();
}
