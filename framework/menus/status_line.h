// TStatusLine: the bottom line of the application. It shows the key items of the first
// definition whose help-context range holds the current help context, then, after a separator,
// the virtual Hint for that context. Items whose command is disabled are dimmed and do nothing;
// the keys of the items on display issue their commands; the line follows the help context of
// the view on top (a menu's highlighted item, the focused view of a dialog or window).
#pragma once

#include "framework/menus/menu_data.h"
#include "framework/views/status_line_base.h"

class TStatusLine : public TStatusLineBase {
  public:
    TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    // The hint text for a help context; the framework's own answer is the empty string.
    virtual std::string Hint(uint16_t helpCtx);
    // Re-reads the current help context and redraws when it changed.
    void Update() override;

    std::unique_ptr<TStatusDef> Defs;
    TStatusItem* Items = nullptr;  // the items on display (owned by Defs)

  private:
    void FindItems();
    TStatusItem* ItemAt(TPoint local);

    uint16_t helpCtx_ = 0;
    bool known_ = false;
};
