// kdxshot: runs the editor on the in-memory terminal through a short script of keys and writes
// the screen as an SVG picture, so that pictures of the program are made from the program itself.
//
//     kdxshot -o OUTPUT.svg [-s WIDTHxHEIGHT] [-p PARAMETER]... [--] KEY...
//
// Each -p is one of the editor's command-line parameters, in order. A KEY is a key's name as the
// key demo shows it ("F3", "Alt+S", "Ctrl+K", "Enter", "Down", "Space") or "=text", which types
// the text. The keys are typed from the start; the picture is taken once they are used up and the
// program waits for more, so it may show an open menu or dialog. The clock shows 00:00:00.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "editor/file_save.h"
#include "framework/platform/key_codes.h"
#include "framework/platform/key_names.h"
#include "framework/platform/memory_terminal.h"
#include "tools/screenshot/svg_screen.h"

namespace {

int Usage() {
    std::fputs("usage: kdxshot -o OUTPUT.svg [-s WIDTHxHEIGHT] [-p PARAMETER]... [--] KEY...\n",
               stderr);
    return 2;
}

// Every key code by its name.
const std::map<std::string, uint16_t>& KeysByName() {
    static const std::map<std::string, uint16_t> keys = [] {
        std::map<std::string, uint16_t> byName;
        for (uint32_t code = 1; code <= 0xFFFF; ++code) {
            byName.emplace(term::KeyName(static_cast<uint16_t>(code)), static_cast<uint16_t>(code));
        }
        return byName;
    }();
    return keys;
}

// The key codes of one word of the script; none when it names no key.
std::optional<std::vector<uint16_t>> Keys(const std::string& word) {
    if (word.size() > 1 && word[0] == '=') {
        std::vector<uint16_t> typed;
        for (size_t i = 1; i < word.size(); ++i) typed.push_back(static_cast<uint8_t>(word[i]));
        return typed;
    }
    const auto& keys = KeysByName();
    auto it = keys.find(word);
    if (it == keys.end()) return std::nullopt;
    return std::vector<uint16_t>{it->second};
}

std::optional<term::ScreenSize> ParseSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) != 2) return std::nullopt;
    if (width < 20 || height < 5 || width > term::kMaxScreenWidth ||
        height > term::kMaxScreenHeight) {
        return std::nullopt;
    }
    return term::ScreenSize{width, height};
}

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    term::ScreenSize size{80, 25};
    std::vector<std::string> parameters;
    std::vector<uint16_t> script;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (options && word == "--") {
            options = false;
        } else if (options && (word == "-o" || word == "-s" || word == "-p")) {
            if (i + 1 >= argc) return Usage();
            const std::string value = argv[++i];
            if (word == "-o") {
                output = value;
            } else if (word == "-p") {
                parameters.push_back(value);
            } else if (std::optional<term::ScreenSize> parsed = ParseSize(value)) {
                size = *parsed;
            } else {
                std::fprintf(stderr, "kdxshot: not a screen size: %s\n", value.c_str());
                return 2;
            }
        } else if (std::optional<std::vector<uint16_t>> keys = Keys(word)) {
            script.insert(script.end(), keys->begin(), keys->end());
        } else {
            std::fprintf(stderr, "kdxshot: not a key: %s\n", word.c_str());
            return 2;
        }
    }
    if (output.empty()) return Usage();

    term::MemoryTerminal terminal(size);
    for (uint16_t key : script) terminal.PushKey(key);
    // The picture is taken the first time the program waits with every key used; nothing more
    // comes after it, so whatever is open ends as when a terminal goes away.
    std::string picture;
    terminal.OnWait = [&] {
        if (picture.empty()) picture = ScreenToSvg(terminal.Screen());
        return false;
    };
    {
        EditorApp app(terminal, parameters);
        app.PumpEvents();
        app.Flush();
        if (picture.empty()) picture = ScreenToSvg(terminal.Screen());
    }
    if (SaveFileContents(output, picture, "").Status != SaveStatus::kSaved) {
        std::fprintf(stderr, "kdxshot: %s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
