#include "accessories/calc_readout.h"

#include <gtest/gtest.h>

#include <string>

#include "accessories/calc_number.h"
#include "accessories/real48.h"
#include "tests/accessories/accessory_test_support.h"

namespace {

// Key notation in the tables: \b Backspace, \x1b Esc, \r Enter, \xF1 plus-minus.
struct KeysCase {
    const char* keys;
    const char* shown;  // the sign character, then the display text
};

std::string Press(CalcReadout& readout, const std::string& keys) {
    for (char key : keys) readout.PressKey(key);
    return std::string(1, readout.SignChar) + readout.DisplayText;
}

const KeysCase kArithmetic[] = {
    {"2+3=", " 5"},
    {"2+3=+4=", " 9"},
    {"2+3*4=", " 20"},  // the pending + is applied when * comes
    {"6+*3=", " 18"},   // a second operator only replaces the first
    {"2+3\r", " 5"},    // Enter acts like =
    {"2.5*2=", " 5"},   // no trailing zeros, no trailing point
    {"2+3=7", " 7"},    // a digit after a result starts a new number
    {"2+3=7+1=", " 8"},
    {"2+3=*2=", " 10"},  // an operator after a result uses it
    {"10-12.5=", "-2.5"},
    {"1/3=", " 0.3333333333"},
    {"2/3=", " 0.6666666667"},
    {"200+10%", " 220"},  // 10 % of 200 added
    {"200-10%", " 180"},
    {"200*10%", " 20"},
    {"200/10%", " 2000"},
    {"50%", " 50"},  // nothing pending: the number stays
};

const KeysCase kEntry[] = {
    {"", " 0"},
    {"007", " 7"},
    {"..", " 0."},
    {"1.2.3", " 1.23"},
    {"5.", " 5."},
    {"1234567890123456", " 123456789012345"},  // the 16th digit is dropped
    {"0.12345678901234567", " 0.1234567890123"},
    {"12345678901234.", " 12345678901234."},
    {"123456789012345.", " 123456789012345"},  // no room for the point
    {"5\b", " 0"},                             // Backspace on a single digit leaves 0
    {"12\b", " 1"},
    {"12\x1b", " 1"},  // Esc deletes too
    {"\b", " 0"},
    {"2+3=\b", " 0"},  // Backspace after a result starts a new entry
    {"5_", "-5"},
    {"5\xF1\xF1", " 5"},
    {"5=\xF1", "-5"},  // the sign of a result flips as well
    {"5=_+3=", "-2"},  // and the flipped value is the operand
    {"5_2", "-52"},    // typing goes on with the sign
    {"c", " 0"},
};

const KeysCase kErrors[] = {
    {"5/0=", " Error"},
    {"5/0=123+._\b=", " Error"},  // everything but Clear is ignored
    {"5/0=c", " 0"},
    {"5/0=C7+1=", " 8"},  // after Clear the accumulator reads the error as 0
    {"999999999999999*10=", " Error"},
    {"999999999999999+1=", " Error"},
    {"99999999999999+1=", " 100000000000000"},
};

// Results are rounded half up at the 10th decimal or the 11th significant digit; a result that
// is zero never shows a minus sign.
const KeysCase kRounding[] = {
    {"123456.789012+0=", " 123456.78901"},
    {"0.001234567891+0=", " 0.0012345679"},
    {"12345678901234+0=", " 12345678901000"},
    {"0.00000000005+0=", " 0.0000000001"},
    {"0.00000000004+0=", " 0"},
    {"9.99999999996+0=", " 10"},
    {"1_*0=", " 0"},
    {"0.00000000001_*1=", " 0"},
    {"5_+5=", " 0"},
};

void CheckTable(const KeysCase* begin, const KeysCase* end) {
    for (const KeysCase* c = begin; c != end; ++c) {
        CalcReadout readout(TRect(0, 0, 18, 1));
        EXPECT_EQ(Press(readout, c->keys), c->shown) << "keys: " << c->keys;
    }
}

TEST(CalcReadout, Arithmetic) {
    CheckTable(std::begin(kArithmetic), std::end(kArithmetic));
}

TEST(CalcReadout, Entry) {
    CheckTable(std::begin(kEntry), std::end(kEntry));
}

TEST(CalcReadout, ErrorsHoldUntilClear) {
    CheckTable(std::begin(kErrors), std::end(kErrors));
}

TEST(CalcReadout, ResultsAreRounded) {
    CheckTable(std::begin(kRounding), std::end(kRounding));
}

TEST(CalcReadout, StartsFreshWithNothingPending) {
    CalcReadout readout(TRect(0, 0, 18, 1));
    EXPECT_EQ(readout.EntryMode, kCalcFresh);
    EXPECT_EQ(readout.DisplayText, "0");
    EXPECT_EQ(readout.SignChar, ' ');
    EXPECT_EQ(readout.PendingOp, '=');
    EXPECT_EQ(readout.Accumulator, 0.0);
    EXPECT_EQ(readout.EventMask, evKeyDown | evBroadcast);
    EXPECT_TRUE(readout.Options & ofSelectable);
}

TEST(CalcNumber, ReadsTheReadoutsTexts) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{" 5", 5},
                          {"-5", -5},
                          {"5.", 5},
                          {" 0.25", 0.25},
                          {"+7", 7},
                          {" Error", 0},
                          {"", 0},
                          {"-", 0},
                          {" .", 0},
                          {"1.2.3", 0},
                          {"  12", 12},
                          {"-0.5", -0.5},
                          {"123456789012345", 123456789012345.0}};
    for (const Case& c : cases) EXPECT_EQ(ReadCalcNumber(c.text), c.value) << c.text;
}

TEST(CalcNumber, FormatsWithTenDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.0000000000"},
        {-0.0, "0.0000000000"},
        {5, "5.0000000000"},
        {-2.5, "-2.5000000000"},
        {1.0 / 3.0, "0.3333333333"},
        {99999.9999995, "100000.0000000000"},  // the 12th significant digit rounds up
        {1e15, "1000000000000000.0000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCalcNumber(c.value), c.text) << c.value;
}

class CalcReadoutRecord : public ::testing::Test {
  protected:
    CalcReadoutRecord() { RegisterAccessoryTypes(); }
};

TEST_F(CalcReadoutRecord, HoldsTwentyFiveBytesAfterTheView) {
    CalcReadout readout(TRect(3, 2, 21, 3));
    Press(readout, "100+12_");
    const Bytes bytes = Stored(readout);
    ASSERT_EQ(bytes.size(), 2u + 22u + 25u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, idCalcReadout);
    const Bytes own(bytes.begin() + 24, bytes.end());
    const Bytes expected{kCalcEntering,
                         2,
                         '1',
                         '2',
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,  // length, 15 bytes
                         '-',
                         '+',
                         0x87,
                         0x00,
                         0x00,
                         0x00,
                         0x00,
                         0x48};  // 100
    EXPECT_EQ(own, expected);

    auto back = Loaded<CalcReadout>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBounds(), readout.GetBounds());
    EXPECT_EQ(back->EntryMode, kCalcEntering);
    EXPECT_EQ(back->DisplayText, "12");
    EXPECT_EQ(back->SignChar, '-');
    EXPECT_EQ(back->PendingOp, '+');
    EXPECT_EQ(back->Accumulator, 100.0);
    // The restored readout goes on calculating: 100 + -12.
    EXPECT_EQ(Press(*back, "="), " 88");
}

TEST_F(CalcReadoutRecord, DamagedFieldsAreReadSafely) {
    CalcReadout readout(TRect(3, 2, 21, 3));
    Bytes bytes = Stored(readout);
    bytes[24] = 7;    // a mode that does not exist
    bytes[25] = 200;  // a length beyond the 15 character bytes
    bytes[41] = 'x';  // a sign that is neither blank nor minus
    auto back = Loaded<CalcReadout>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->EntryMode, kCalcFresh);
    EXPECT_EQ(back->DisplayText.size(), kCalcDisplayLength);
    EXPECT_EQ(back->SignChar, ' ');
}

}  // namespace
