// TDesktop: the group between the menu bar and the status line that holds the background and
// the windows. It arranges the visible tileable windows (Tile, Cascade) and cycles the focus
// through the windows (cmNext, cmPrev).
#pragma once

#include <vector>

#include "framework/views/group.h"

class TBackground;

class TDesktop : public TGroup {
  public:
    explicit TDesktop(const TRect& bounds);
    explicit TDesktop(TStream& s);
    void Store(TStream& s) const override;

    TBackground* Background = nullptr;
    // Tile arranges the windows in columns first when true, in rows first when false.
    static bool TileColumnsFirst;

    void HandleEvent(TEvent& event) override;
    // Every window and dialog stays inside the desktop: moved in, and made smaller (below its
    // minimum size if need be) when the desktop is smaller than it.
    void FitSubView(TRect& bounds) const override;

    // Whether Tile and Cascade arrange p: a visible ofTileable view.
    static bool IsTileable(const TView* p);
    // The views that Tile and Cascade arrange, front to back.
    std::vector<TView*> TileableWindows() const;
    // Arranges the visible ofTileable views side by side within r, the front-most last.
    void Tile(const TRect& r);
    // Stacks them within r, each one cell right of and below the one behind it.
    void Cascade(const TRect& r);
    // Called when the windows do not fit into the area; they stay where they are.
    virtual void TileError();
};
