// TBackground: the desktop's pattern, one character repeated over the whole view.
#pragma once

#include "framework/views/view.h"

// The desktop pattern: the medium shade block of the PC character set.
inline constexpr char kDefaultBackgroundPattern = '\xB1';

class TBackground : public TView {
  public:
    TBackground(const TRect& bounds, char pattern);
    explicit TBackground(TStream& s);
    void Store(TStream& s) const override;

    char Pattern;

    void Draw() override;
    const TPalette* GetPalette() const override;
};
