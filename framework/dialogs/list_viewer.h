// TListViewer: a scrolling list of items in one or more columns, with a focused item, linked to
// a vertical (and optionally a horizontal) scroll bar. Arrows, Page Up/Down, Home/End and
// Ctrl+Page Up/Down move the focus; the mouse focuses the item clicked; a double click or Space
// selects the focused item (broadcast cmListItemSelected to the owner). The wheel scrolls the
// list by three items without moving the focus.
//
// TListBox: a list viewer over a list of strings that it owns.
#pragma once

#include <string>
#include <vector>

#include "framework/views/view.h"

class TScrollBar;

class TListViewer : public TView {
  public:
    TListViewer(const TRect& bounds, int16_t numCols, TScrollBar* hScrollBar,
                TScrollBar* vScrollBar);
    explicit TListViewer(TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    const TPalette* GetPalette() const override;

    virtual std::string GetText(int item, int maxLen) = 0;
    virtual bool IsSelected(int item) { return item == Focused; }
    virtual void FocusItem(int item);
    virtual void SelectItem(int item);
    void FocusItemNum(int item);
    void SetRange(int range);
    // Moves the first item shown by count items, within the list.
    void ScrollItems(int count);

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    int16_t NumCols;
    int TopItem = 0;
    int Focused = 0;
    int Range = 0;
};

// The data record of a list box: the list to show (a pointer the caller keeps alive; copied into
// the box) and the focused item.
struct TListBoxRec {
    const std::vector<std::string>* Items;
    uint16_t Selection;
};

class TListBox : public TListViewer {
  public:
    TListBox(const TRect& bounds, int16_t numCols, TScrollBar* vScrollBar);
    explicit TListBox(TStream& s);
    void Store(TStream& s) const override;

    std::string GetText(int item, int maxLen) override;
    void NewList(std::vector<std::string> items);
    uint16_t DataSize() override { return sizeof(TListBoxRec); }
    void GetData(std::span<std::byte> rec) override;
    void SetData(std::span<const std::byte> rec) override;

    std::vector<std::string> List;
};
