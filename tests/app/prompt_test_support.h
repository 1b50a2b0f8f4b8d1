// Calls the application's prompt hook on a real EditorApp over the in-memory terminal: its
// message boxes and dialogs run modally as they do for the editor, fed by steps of typing.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/editor_prompt.h"
#include "framework/views/program.h"
#include "tests/app/app_test_support.h"

class PromptTest : public AppTest {
  protected:
    using Step = std::function<void()>;

    void SetUp() override { Start(); }

    void Type(const std::string& text) {
        for (char c : text) terminal->PushKey(static_cast<uint8_t>(c));
    }
    void Press(uint16_t key) { terminal->PushKey(key); }

    // Calls AppEditorPrompt(kind, info). Whenever the prompt waits for input the next step runs
    // (it may read the screen and type); when the steps are used up the prompt is cancelled.
    uint16_t Prompt(uint16_t kind, void* info, std::vector<Step> steps) {
        uint16_t answer = 0xFFFF;
        size_t next = 0;
        TerminalUser user(*terminal, [&] {
            if (next >= steps.size()) return false;
            steps[next++]();
            return true;
        });
        answer = AppEditorPrompt(kind, info);
        EXPECT_EQ(next, steps.size()) << "the prompt ended before all its steps ran";
        return answer;
    }

    // The screen rows that contain text, by number.
    std::vector<int> RowsWith(const std::string& text) {
        std::vector<int> rows;
        std::vector<std::string> screen = Screen();
        for (size_t y = 0; y < screen.size(); ++y) {
            if (screen[y].find(text) != std::string::npos) rows.push_back(static_cast<int>(y));
        }
        return rows;
    }
    bool Shows(const std::string& text) { return !RowsWith(text).empty(); }
    // Whether the screen shows text, perhaps wrapped over several lines: the screen's ASCII
    // words in reading order, frames and background left out, must contain text's words.
    bool ShowsWrapped(const std::string& text) {
        return Words(Screen()).find(Words({text})) != std::string::npos;
    }

  private:
    static std::string Words(const std::vector<std::string>& rows) {
        std::string words;
        for (const std::string& row : rows) {
            for (char c : row) {
                const bool blank = c == ' ' || static_cast<unsigned char>(c) >= 0x80;
                if (!blank) {
                    words += c;
                } else if (!words.empty() && words.back() != ' ') {
                    words += ' ';
                }
            }
            if (!words.empty() && words.back() != ' ') words += ' ';
        }
        return words;
    }
};
