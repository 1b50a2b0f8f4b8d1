// What the application needs of its status line: a view that sees every key press and every
// click on itself before the focused views do (to turn them into commands), and that refreshes
// itself on idle when the focused help context changed. TStatusLine derives from it.
#pragma once

#include "framework/views/view.h"

class TStatusLineBase : public TView {
  public:
    using TView::TView;

    // Called on every idle turn.
    virtual void Update() {}
};
