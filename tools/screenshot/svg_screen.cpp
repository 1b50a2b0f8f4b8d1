/*
 * Renders a screen of character cells as an SVG document string. ScreenToSvg writes a header sized
 * from the cell dimensions, then the background rectangles of every row, then the text of every
 * row, so all text paints above all backgrounds. Each row is scanned left to right, and
 * neighbouring cells of one colour merge into a single element.
 */
#include "tools/screenshot/svg_screen.h"

#include <cstdint>
#include <cstdio>

#include "framework/platform/cp437.h"
#include "framework/platform/frame_encoder.h"

namespace {

// The baseline of a cell's text, from the cell's top.
constexpr int kBaseline = 14;
constexpr int kFontSize = 15;

int Foreground(const term::Cell& cell) {
    // The low four bits, giving a colour number from 0 to 15.
    return cell.attr & 0x0F;
}

// Bit 7 is a bright background, not blinking.
int Background(const term::Cell& cell) {
    return cell.attr >> 4;
}

void AppendEscaped(std::string& out, uint8_t ch) {
    switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            // Only these three markup characters need escaping inside text content; every other
            // byte is converted from code page 437 to UTF-8.
            out += term::Cp437ToUtf8(ch);
    }
}

std::string Number(int value) {
    return std::to_string(value);
}

// A PC colour number as an SVG colour: "#RRGGBB" with the classic VGA values.
std::string Color(int color) {
    const term::Rgb& rgb = term::VgaColour(color);
    char text[8];
    // Eight bytes hold '#', six hex digits and the terminator.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.r, rgb.g, rgb.b);
    return text;
}

void AppendBackgrounds(std::string& out, const term::ScreenBuffer& screen, int y) {
    const term::Cell* row = screen.Row(y);
    for (int x = 0; x < screen.Width();) {
        const int color = Background(row[x]);
        int end = x + 1;
        while (end < screen.Width() && Background(row[end]) == color) ++end;
        out += "<rect x=\"" + Number(x * kSvgCellWidth) + "\" y=\"" + Number(y * kSvgCellHeight) +
               "\" width=\"" + Number((end - x) * kSvgCellWidth) + "\" height=\"" +
               Number(kSvgCellHeight) + "\" fill=\"" + Color(color) + "\"/>\n";
        x = end;
    }
}

// Blanks draw nothing, so text runs stop at them.
void AppendTexts(std::string& out, const term::ScreenBuffer& screen, int y) {
    const term::Cell* row = screen.Row(y);
    for (int x = 0; x < screen.Width();) {
        // Codes 0 and 0xFF count as blanks like a space and are skipped.
        if (row[x].ch == ' ' || row[x].ch == 0 || row[x].ch == 0xFF) {
            ++x;
            continue;
        }
        const int color = Foreground(row[x]);
        int end = x + 1;
        while (end < screen.Width() && Foreground(row[end]) == color && row[end].ch != ' ' &&
               row[end].ch != 0 && row[end].ch != 0xFF) {
            ++end;
        }
        // The textLength with spacingAndGlyphs stretches the run to its exact cell width.
        out += "<text x=\"" + Number(x * kSvgCellWidth) + "\" y=\"" +
               Number(y * kSvgCellHeight + kBaseline) + "\" textLength=\"" +
               Number((end - x) * kSvgCellWidth) + "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" +
               Color(color) + "\">";
        for (int i = x; i < end; ++i) AppendEscaped(out, row[i].ch);
        out += "</text>\n";
        x = end;
    }
}

}  // namespace

std::string ScreenToSvg(const term::ScreenBuffer& screen) {
    const int width = screen.Width() * kSvgCellWidth;
    const int height = screen.Height() * kSvgCellHeight;
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
        Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
        "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" + Number(kFontSize) + "\">\n";
    // All backgrounds come first, because later SVG elements paint over earlier ones.
    for (int y = 0; y < screen.Height(); ++y) AppendBackgrounds(out, screen, y);
    for (int y = 0; y < screen.Height(); ++y) AppendTexts(out, screen, y);
    out += "</svg>\n";
    return out;
}
