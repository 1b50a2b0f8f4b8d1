// An EditorApp in a temporary directory whose desktop file is dir/KDXEDIT.DSK: ways to describe
// the desktop as text, to answer what the program asks, and to read and write files whole.
#pragma once

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "accessories/calc_panel.h"
#include "accessories/calc_readout.h"
#include "accessories/char_table.h"
#include "accessories/month_view.h"
#include "app/app_state.h"
#include "app/desktop_file.h"
#include "app/editor_windows.h"
#include "editor/file_editor_view.h"
#include "framework/history/history_list.h"
#include "framework/streams/color_indexes.h"
#include "framework/views/background.h"
#include "framework/views/desktop.h"
#include "tests/app/app_test_support.h"

namespace desktop_test {

// The first subview of a group that is a T, or nullptr.
template <typename T>
T* Find(TGroup& group) {
    for (TView* view : group.SubViews()) {
        if (auto* found = dynamic_cast<T*>(view)) return found;
    }
    return nullptr;
}

// One line for a view of the desktop: what it is and what a user sees of its state.
inline std::string Describe(TView& view) {
    std::ostringstream out;
    if (auto* edit = dynamic_cast<AppEditWindow*>(&view)) {
        out << "edit " << edit->Number << " " << edit->GetTitle(80);
        if (const FileEditorView* e = edit->EditorPane) {
            out << " cursor " << e->CursorOfs << " mark " << e->MarkStart << "-" << e->MarkEnd;
        }
    } else if (auto* clip = dynamic_cast<EditorWindow*>(&view)) {
        out << (clip == ClipWindow ? "clipboard" : "second clipboard")
            << (clip->GetState(sfVisible) ? "" : " hidden");
    } else if (auto* month = dynamic_cast<MonthWindow*>(&view)) {
        MonthView* v = Find<MonthView>(*month);
        out << "calendar " << (v ? v->ShownYear : 0) << "-" << (v ? v->ShownMonth : 0);
    } else if (auto* calc = dynamic_cast<CalcPanel*>(&view)) {
        CalcReadout* r = Find<CalcReadout>(*calc);
        out << "calculator " << (r ? r->SignChar + r->DisplayText : "?");
    } else if (auto* chars = dynamic_cast<CharTableWindow*>(&view)) {
        CharGridView* grid = Find<CharGridView>(*chars);
        out << "ascii " << (grid ? grid->Code() : -1);
    } else {
        out << "other";
    }
    out << " at " << view.Origin.x << "," << view.Origin.y << " size " << view.Size.x << "x"
        << view.Size.y;
    return out.str();
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class DesktopTest : public TempDirAppTest {
  protected:
    void SetUp() override {
        TempDirAppTest::SetUp();
        // Both outlive an application: every test starts with none.
        ColorIndexes.reset();
        ClearHistory();
        StartInDir();
        path_ = dir_ + "/KDXEDIT.DSK";
        DesktopPath = path_;
    }

    // The desktop's views front to back, the background left out.
    std::vector<std::string> Windows() {
        std::vector<std::string> lines;
        for (TView* view : TProgram::Desktop->SubViews()) {
            if (view != TProgram::Desktop->Background) lines.push_back(Describe(*view));
        }
        return lines;
    }

    // Runs action as the user would live through it: whenever the program waits with a modal
    // view up (a message, a question), the screen is kept and `answer` is typed.
    std::vector<std::string> Prompts(const std::function<void()>& action, uint16_t answer = kbEsc) {
        std::vector<std::string> seen;
        {
            TerminalUser user(*terminal, [&] {
                if (TView::TheTopView == nullptr || seen.size() >= kMaxPrompts) return false;
                std::string all;
                for (const std::string& row : Screen()) all += row + "\n";
                seen.push_back(all);
                terminal->PushKey(answer);
                return true;
            });
            action();
            app->PumpEvents();
        }
        return seen;
    }
    std::vector<std::string> Command(uint16_t command, uint16_t answer = kbEsc) {
        return Prompts(
            [&] {
                TEvent event;
                event.What = evCommand;
                event.Message.Command = command;
                app->PutEvent(event);
            },
            answer);
    }

    // An editor window on a new file of that text, in front.
    AppEditWindow* OpenFile(const std::string& name, const std::string& text) {
        WriteBytes(dir_ + "/" + name, text);
        OpenEditor(dir_ + "/" + name, false);
        return dynamic_cast<AppEditWindow*>(TProgram::Desktop->Current);
    }

    static constexpr size_t kMaxPrompts = 8;
    std::string path_;
};

// The names in a directory (without "." and ".."), sorted.
inline std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace desktop_test
