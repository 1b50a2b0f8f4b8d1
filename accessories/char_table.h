// The ASCII table: CharGridView shows all 256 codes of the screen's character set as 32 columns
// by 8 rows, its cursor being the selected code (32 x row + column); CharInfoLine under it names
// the selected character with its decimal and hexadecimal code; CharTableWindow holds both. The
// grid tells the line about every pick with the broadcast cmCharPicked inside the window.
#pragma once

#include <cstdint>
#include <string>

#include "framework/views/window.h"

// Broadcast to the grid's window after every pick; InfoLong holds the code.
inline constexpr uint16_t cmCharPicked = 910;

// "  Char: A Decimal:  65 Hex: 41  ": the info line's 32 characters for a code.
std::string CharInfoText(int32_t code);

class CharGridView : public TView {
  public:
    using TView::TView;
    // The view's record alone: the cursor is the selection.
    explicit CharGridView(TStream& s);

    void Draw() override;
    void HandleEvent(TEvent& event) override;

    // The selected code.
    int32_t Code() const { return 32 * Cursor.y + Cursor.x; }
    // Tells the window's views which code is selected.
    void NotifyPick();

  private:
    void MoveByKey(uint16_t keyCode);
};

class CharInfoLine : public TView {
  public:
    using TView::TView;
    // The view's record, then ShownCode (32 bits).
    explicit CharInfoLine(TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;

    int32_t ShownCode = 0;
};

class CharTableWindow : public TWindow {
  public:
    CharTableWindow();
    explicit CharTableWindow(TStream& s) : TWindow(s) {}
};

// Stream types 10030 (CharGridView), 10031 (CharInfoLine) and 10032 (CharTableWindow).
inline constexpr uint16_t idCharGridView = 10030;
inline constexpr uint16_t idCharInfoLine = 10031;
inline constexpr uint16_t idCharTableWindow = 10032;
void RegisterCharTableTypes();
