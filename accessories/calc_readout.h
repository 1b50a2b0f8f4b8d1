// CalcReadout: the calculator's one-line display and its whole state machine. Typed characters
// and the pad's broadcasts (cmCalcKey) both arrive at PressKey.
//
// Invariants: DisplayText holds at most 15 characters: the digits and point of the number shown
// (without its sign), or "Error" while EntryMode is kCalcError. SignChar is ' ' or '-'. PendingOp
// is one of "+-*/" (waiting for its second operand) or "=", "%" or 13 (waiting for nothing).
#pragma once

#include <cstdint>
#include <string>

#include "framework/views/view.h"

// Broadcast by every pad button with the button as the information.
inline constexpr uint16_t cmCalcKey = 100;

// The longest text the display holds.
inline constexpr size_t kCalcDisplayLength = 15;

// EntryMode values.
inline constexpr uint8_t kCalcFresh = 0;     // a result or start value; the next digit starts anew
inline constexpr uint8_t kCalcEntering = 1;  // a number is being typed
inline constexpr uint8_t kCalcError = 2;     // "Error" is shown; only Clear is taken

class CalcReadout : public TView {
  public:
    explicit CalcReadout(const TRect& bounds);
    explicit CalcReadout(TStream& s);
    // The view's record, then EntryMode (8), DisplayText (length byte and 15 character bytes),
    // SignChar (8), PendingOp (8) and Accumulator (6-byte real): 25 bytes of its own.
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // One key of the calculator (upper or lower case), then a redraw.
    void PressKey(char key);

    uint8_t EntryMode = kCalcFresh;
    std::string DisplayText;
    char SignChar = ' ';
    char PendingOp = '=';
    double Accumulator = 0.0;

  private:
    void ResetAll();
    void BeginEntry();
    void ShowError();
    void ShowNumber(double value);
    double ReadNumber() const;
    // Digits, point, Backspace, sign, operators: the steps of PressKey.
    void EnterDigit(char digit);
    void EnterPoint();
    void DeleteLast();
    void ApplyOperator(char op);
};
