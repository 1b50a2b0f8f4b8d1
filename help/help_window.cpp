/*
 * Builds the centred help window around a HelpPageView and finds that viewer again among its
 * subviews.
 */
#include "help/help_window.h"

#include "help/help_page_view.h"

namespace {

const TPalette kHelpWindowPalette{128, 129, 130, 131, 132, 133, 134, 135};

}  // namespace

HelpBrowserWindow::HelpBrowserWindow(std::unique_ptr<HelpFileReader> reader, uint16_t context)
    : TWindow(TRect(0, 0, 74, 18), "Help", wnNoNumber) {
    Options |= ofCentered;
    // One blank column between the frame and the text on either side.
    TRect interior = GetExtent();
    // The 74 x 18 extent shrinks to 70 x 16 cells at (2, 1): the frame plus one blank column on
    // each side, and the frame row above and below.
    interior.Grow(-2, -1);
    TScrollBar* hScrollBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vScrollBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    // The viewer takes ownership of the reader and is given both scroll bars created just above.
    Insert(std::make_unique<HelpPageView>(interior, hScrollBar, vScrollBar, std::move(reader),
                                          context));
}

const TPalette* HelpBrowserWindow::GetPalette() const {
    return &kHelpWindowPalette;
}

HelpPageView* HelpBrowserWindow::Viewer() const {
    // Answers the first subview that is a HelpPageView, or nullptr when there is none.
    return dynamic_cast<HelpPageView*>(
        FirstThat([](TView* view) { return dynamic_cast<HelpPageView*>(view) != nullptr; }));
}
