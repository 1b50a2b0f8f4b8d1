// THistory: the small arrow button beside an input line that drops down the input line's history
// list (the global list with number HistoryId). A click on it, or Down while the linked input
// line has the focus, opens a window below the input line listing the entries newest first;
// Enter or a double click copies the chosen entry into the input line, Esc leaves it unchanged.
// The input line's text is recorded in the list when the line loses the focus and when the
// dialog is accepted (cmRecordHistory).
#pragma once

#include <memory>
#include <string>

#include "framework/dialogs/list_viewer.h"
#include "framework/views/group.h"
#include "framework/views/view.h"
#include "framework/views/window.h"

class TInputLine;

class THistory : public TView {
  public:
    THistory(const TRect& bounds, TInputLine* link, uint16_t historyId);
    explicit THistory(TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    virtual void RecordHistory(const std::string& text);

    TInputLine* Link;
    uint16_t HistoryId;

  private:
    void Open(TEvent& event);
};

// The list inside the drop-down window.
class THistoryViewer : public TListViewer {
  public:
    THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                   uint16_t historyId);

    std::string GetText(int item, int maxLen) override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    int HistoryWidth();

    uint16_t HistoryId;
};

class THistoryWindow : public TWindow {
  public:
    THistoryWindow(const TRect& bounds, uint16_t historyId);

    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // The entry chosen, or the empty string when the window was left.
    std::string GetSelection();

    THistoryViewer* Viewer;
};

// The idiom of the dialogs that ask for a name or a text: an input line, its label on the row
// above (from one column left of the line, labelWidth columns wide) and its history button just
// right of the line, inserted in that order so that the line's record comes first. Answers the
// input line.
template <typename Line>
Line* InsertInputWithHistory(TGroup& group, std::unique_ptr<Line> input, std::string label,
                             int labelWidth, uint16_t historyId) {
    Line* line = group.Insert(std::move(input));
    InsertLabelAndHistory(group, *line, std::move(label), labelWidth, historyId);
    return line;
}
// The label and history button of InsertInputWithHistory, for a line already inserted.
void InsertLabelAndHistory(TGroup& group, TInputLine& line, std::string label, int labelWidth,
                           uint16_t historyId);
