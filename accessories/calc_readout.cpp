/*
 * Runs the calculator. PressKey maps each key to a step that edits DisplayText and SignChar, or,
 * for an operator, combines Accumulator with the shown number under PendingOp. ShowNumber writes
 * results through FormatCalcNumber, and ReadNumber reads the display back through ReadCalcNumber,
 * so the display text carries the current operand. EntryMode decides whether the next digit
 * appends or starts a new number, and the error mode lets only Clear through. Store and the stream
 * constructor save and restore all five state fields.
 */
#include "accessories/calc_readout.h"

#include <algorithm>
#include <string_view>

#include "accessories/calc_number.h"
#include "accessories/real48.h"
#include "framework/dialogs/button.h"

namespace {

// The readout's one colour: the dialog's "Input normal".
const TPalette kReadoutPalette{19};

constexpr char kBackspace = 8;
constexpr char kEscape = 27;
constexpr char kPlusMinus = static_cast<char>(241);
// The operators; "=", "%" and Enter leave nothing waiting for a second operand.
constexpr std::string_view kOperators = "+-*/=%\r";
// A result whose fixed-point text is longer than this (10^15 or more) is an error.
constexpr size_t kLongestResult = 26;

}  // namespace

CalcReadout::CalcReadout(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask = evKeyDown | evBroadcast;
    ResetAll();
}

const TPalette* CalcReadout::GetPalette() const {
    return &kReadoutPalette;
}

void CalcReadout::Draw() {
    const auto color = static_cast<uint8_t>(GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    // The number ends one column before the right edge, its sign just before it.
    const int signColumn = std::max(0, Size.x - static_cast<int>(DisplayText.size()) - 2);
    b.MoveChar(signColumn, SignChar, color, 1);
    b.MoveStr(signColumn + 1, DisplayText, color);
    WriteLine(0, 0, Size.x, 1, b);
}

void CalcReadout::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evKeyDown) {
        PressKey(static_cast<char>(event.KeyDown.CharCode()));
        ClearEvent(event);
    } else if (event.What == evBroadcast && event.Message.Command == cmCalcKey) {
        // Only broadcasts whose information is a button with a title are taken; any other
        // cmCalcKey broadcast passes on uncleared.
        auto* button = dynamic_cast<TButton*>(static_cast<TView*>(event.Message.InfoPtr));
        if (button == nullptr || button->Title.empty()) return;
        PressKey(button->Title[0]);
        ClearEvent(event);
    }
}

void CalcReadout::PressKey(char key) {
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
    // In the error mode every key but Clear becomes a blank, which matches no step, so only the
    // redraw happens.
    if (EntryMode == kCalcError && key != 'C') key = ' ';
    if (key >= '0' && key <= '9') {
        EnterDigit(key);
    } else if (key == '.') {
        EnterPoint();
    } else if (key == kBackspace || key == kEscape) {
        DeleteLast();
    } else if (key == '_' || key == kPlusMinus) {
        // Only the sign changes, so the sign of a shown result flips too.
        SignChar = SignChar == ' ' ? '-' : ' ';
    } else if (key != 0 && kOperators.find(key) != std::string_view::npos) {
        ApplyOperator(key);
    } else if (key == 'C') {
        ResetAll();
    }
    DrawView();
}

void CalcReadout::EnterDigit(char digit) {
    BeginEntry();
    // A lone "0" is replaced, so typing 5 gives "5"; "0." is kept.
    if (DisplayText == "0") DisplayText.clear();
    if (DisplayText.size() < kCalcDisplayLength) DisplayText += digit;
}

void CalcReadout::EnterPoint() {
    BeginEntry();
    if (DisplayText.find('.') == std::string::npos && DisplayText.size() < kCalcDisplayLength) {
        DisplayText += '.';
    }
}

void CalcReadout::DeleteLast() {
    // After a result, BeginEntry has already reset the text to "0", so Backspace clears the whole
    // result.
    BeginEntry();
    if (DisplayText.size() <= 1) {
        DisplayText = "0";
    } else {
        DisplayText.pop_back();
    }
}

void CalcReadout::ApplyOperator(char op) {
    // Only a freshly typed operand is combined. After a result, an operator just replaces
    // PendingOp and reloads Accumulator from the display.
    if (EntryMode == kCalcEntering) {
        EntryMode = kCalcFresh;
        double r = ReadNumber();
        // Percent scales the second operand. 200 + 10 % gives r = 200 x 10 / 100 = 20 and shows
        // 220, while 200 * 10 % gives r = 0.1 and shows 20.
        if (op == '%') {
            if (PendingOp == '+' || PendingOp == '-') {
                r = Accumulator * r / 100;
            } else if (PendingOp == '*' || PendingOp == '/') {
                r = r / 100;
            }
        }
        switch (PendingOp) {
            case '+':
                ShowNumber(Accumulator + r);
                break;
            case '-':
                ShowNumber(Accumulator - r);
                break;
            case '*':
                ShowNumber(Accumulator * r);
                break;
            case '/':
                if (r == 0) {
                    // The display then holds "Error", and the read below turns that text into 0,
                    // so Accumulator becomes 0.
                    ShowError();
                } else {
                    ShowNumber(Accumulator / r);
                }
                break;
            default:
                break;
        }
    }
    PendingOp = op;
    // The shown result becomes the left operand of the next operator.
    Accumulator = ReadNumber();
}

void CalcReadout::ResetAll() {
    EntryMode = kCalcFresh;
    DisplayText = "0";
    SignChar = ' ';
    PendingOp = '=';
}

void CalcReadout::BeginEntry() {
    if (EntryMode != kCalcFresh) return;
    EntryMode = kCalcEntering;
    DisplayText = "0";
    SignChar = ' ';
}

void CalcReadout::ShowError() {
    EntryMode = kCalcError;
    DisplayText = "Error";
    SignChar = ' ';
}

void CalcReadout::ShowNumber(double value) {
    std::string text = FormatCalcNumber(value);
    SignChar = ' ';
    // The sign moves into SignChar, so DisplayText keeps only digits and the point.
    if (!text.empty() && text[0] == '-') {
        text.erase(0, 1);
        SignChar = '-';
    }
    // Not-a-number gives an empty text. A magnitude of 10^15 or more, infinity included, gives
    // more than 26 characters.
    if (text.empty() || text.size() > kLongestResult) {
        ShowError();
        return;
    }
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    DisplayText = text.substr(0, kCalcDisplayLength);
}

double CalcReadout::ReadNumber() const {
    // The sign goes first; a blank sign is skipped as a leading space.
    return ReadCalcNumber(std::string(1, SignChar) + DisplayText);
}

// Stream record.

CalcReadout::CalcReadout(TStream& s) : TView(s) {
    EntryMode = s.ReadU8();
    // A damaged record may hold a mode that does not exist: the readout starts fresh.
    if (EntryMode > kCalcError) EntryMode = kCalcFresh;
    const uint8_t length = s.ReadU8();
    char text[kCalcDisplayLength];
    s.Read(text, sizeof text);
    // All 15 bytes are always read; the length byte, capped at 15, says how many of them hold
    // text.
    DisplayText.assign(text, std::min<size_t>(length, kCalcDisplayLength));
    SignChar = s.ReadU8() == '-' ? '-' : ' ';
    PendingOp = static_cast<char>(s.ReadU8());
    Real48 accumulator{};
    s.Read(accumulator.data(), accumulator.size());
    Accumulator = DecodeReal48(accumulator);
}

void CalcReadout::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU8(EntryMode);
    const size_t length = std::min(DisplayText.size(), kCalcDisplayLength);
    s.WriteU8(static_cast<uint8_t>(length));
    // All 15 character bytes; those past the text are zero.
    char text[kCalcDisplayLength] = {};
    std::copy_n(DisplayText.begin(), length, text);
    s.Write(text, sizeof text);
    s.WriteU8(static_cast<uint8_t>(SignChar));
    s.WriteU8(static_cast<uint8_t>(PendingOp));
    const Real48 accumulator = EncodeReal48(Accumulator);
    s.Write(accumulator.data(), accumulator.size());
}
