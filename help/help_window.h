// HelpBrowserWindow: the framed, centred "Help" window, 74 x 18, that holds a HelpPageView with
// both scroll bars. Its colours are the application palette's help entries 128-135.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/views/window.h"
#include "help/help_file_reader.h"

class HelpPageView;

class HelpBrowserWindow : public TWindow {
  public:
    // The window's viewer owns the reader from now on and shows the page for context.
    HelpBrowserWindow(std::unique_ptr<HelpFileReader> reader, uint16_t context);

    // Frame passive, frame active, frame icons, scroll bar page, scroll bar icons, normal text,
    // cross-reference, selected cross-reference.
    const TPalette* GetPalette() const override;

    HelpPageView* Viewer() const;
};
