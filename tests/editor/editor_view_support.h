// An application on an in-memory terminal with one window laid out as an editor window: the
// horizontal bar and the position indicator in the bottom frame row, the vertical bar in the
// right frame column and the editor over the interior.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_view.h"
#include "editor/position_indicator.h"
#include "framework/platform/memory_terminal.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/window.h"

// Counts whole-view redraws.
class CountingEditor : public EditorView {
  public:
    using EditorView::EditorView;
    void Draw() override {
        ++Draws;
        EditorView::Draw();
    }
    int Draws = 0;
};

class EditorViewTest : public ::testing::Test {
  protected:
    explicit EditorViewTest(term::ScreenSize size = term::ScreenSize{40, 14})
        : terminal(size), app(std::make_unique<TApplication>(terminal)) {}
    ~EditorViewTest() override { ClipboardEditor = nullptr; }

    // Opens a window of w x h at the desktop's top left holding text.
    void Open(const std::string& text, int w = 30, int h = 8, uint16_t capacity = 0) {
        if (capacity == 0) capacity = static_cast<uint16_t>(text.size() + 1000);
        ASSERT_LE(text.size(), capacity);
        auto made = std::make_unique<TWindow>(TRect(0, 0, w, h), "Edit", 1);
        auto hidden = [](auto view) {
            view->Hide();
            return view;
        };
        hbar = made->Insert(hidden(std::make_unique<TScrollBar>(TRect(18, h - 1, w - 2, h))));
        vbar = made->Insert(hidden(std::make_unique<TScrollBar>(TRect(w - 1, 1, w, h - 1))));
        indicator =
            made->Insert(hidden(std::make_unique<PositionIndicator>(TRect(2, h - 1, 16, h))));
        auto text_editor = std::make_unique<CountingEditor>(TRect(1, 1, w - 1, h - 1), hbar, vbar,
                                                            indicator, capacity);
        std::memcpy(text_editor->Chars + text_editor->BufferSize - text.size(), text.data(),
                    text.size());
        text_editor->ResetText(static_cast<uint16_t>(text.size()));
        editor = made->Insert(std::move(text_editor));
        window = TProgram::Desktop->Insert(std::move(made));
        Pump();
    }

    void Pump() { app->PumpEvents(); }
    void Key(uint16_t code, uint8_t shift = 0) { terminal.PushKey(code, shift); }
    void Keys(std::initializer_list<uint16_t> codes) {
        for (uint16_t c : codes) Key(c);
        Pump();
    }
    void Type(const std::string& s) {
        for (char c : s) Key(static_cast<uint8_t>(c));
        Pump();
    }

    // The editor's origin on the screen.
    TPoint Origin() const { return editor->MakeGlobal(TPoint{0, 0}); }

    // The editor's rows as code page 437 bytes.
    std::vector<std::string> Rows() {
        app->Flush();
        TPoint o = Origin();
        std::vector<std::string> rows;
        for (int y = 0; y < editor->Size.y; ++y) {
            std::string row;
            for (int x = 0; x < editor->Size.x; ++x) {
                row += static_cast<char>(terminal.Screen().At(o.x + x, o.y + y).ch);
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The editor's colours: N for normal text, S for selected text.
    std::vector<std::string> Colours() {
        app->Flush();
        TPoint o = Origin();
        uint16_t pair = editor->GetColor(0x0201);
        std::vector<std::string> rows;
        for (int y = 0; y < editor->Size.y; ++y) {
            std::string row;
            for (int x = 0; x < editor->Size.x; ++x) {
                uint8_t a = terminal.Screen().At(o.x + x, o.y + y).attr;
                row += a == (pair & 0xFF) ? 'N' : a == (pair >> 8) ? 'S' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The indicator's cells as bytes.
    std::string IndicatorRow() {
        app->Flush();
        TPoint o = indicator->MakeGlobal(TPoint{0, 0});
        std::string row;
        for (int x = 0; x < indicator->Size.x; ++x) {
            row += static_cast<char>(terminal.Screen().At(o.x + x, o.y).ch);
        }
        return row;
    }

    void Mouse(term::InputKind kind, int x, int y, uint8_t buttons = term::mbLeftButton,
               uint8_t shift = 0) {
        terminal.PushMouse(kind, x, y, buttons, shift);
    }

    term::MemoryTerminal terminal;
    std::unique_ptr<TApplication> app;
    TWindow* window = nullptr;
    TScrollBar* hbar = nullptr;
    TScrollBar* vbar = nullptr;
    PositionIndicator* indicator = nullptr;
    CountingEditor* editor = nullptr;
};
