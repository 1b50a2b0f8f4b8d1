// HelpPageView: shows one help page in a scrolling view, marks its cross-references, selects one
// with Tab, Shift+Tab or a click, and follows it with Enter or a double click. Esc and every
// close request end the modal run of the window that holds it.
//
// Invariants: Page is never null (a context the file lacks gives the no-help page); SelectedRef
// is 1 after every page change, also on a page without references.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/views/scroller.h"
#include "help/help_file_reader.h"
#include "help/help_page.h"

class HelpPageView : public TScroller {
  public:
    // Shows the page for context from the reader, which the view owns from now on.
    HelpPageView(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 std::unique_ptr<HelpFileReader> reader, uint16_t context);

    // Re-wraps the page to the new width; the horizontal limit stays.
    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    // Normal text, cross-reference, selected cross-reference: the owner's entries 6, 7, 8.
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    const HelpPage& CurrentPage() const { return *Page; }

    // The number (from 1) of the selected reference.
    int16_t SelectedRef = 1;

    // The area is this many columns wide whatever the view's width.
    static constexpr int kTextColumns = 78;

  private:
    // Scrolls the selected reference into view.
    void ShowSelected();
    // Replaces the page by the page for context, from the top, with the first reference selected.
    void OpenReference(uint16_t context);

    std::unique_ptr<HelpFileReader> Reader;
    std::unique_ptr<HelpPage> Page;
};
