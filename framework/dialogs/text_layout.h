// Layout of a static text into the lines of a view: character 13 (optionally followed by 10)
// breaks a line; a line that starts with character 3 is centred; long lines wrap at word
// boundaries, or mid-word when a single word is wider than the view.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TTextLine {
    int Indent = 0;  // column where the text starts
    std::string Text;
};

std::vector<TTextLine> LayoutText(std::string_view text, int width, int maxLines);
