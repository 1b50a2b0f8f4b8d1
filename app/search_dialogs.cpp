/*
 * Builds the Find and the Search And Replace dialogs from shared pieces. Each text line is
 * inserted with its label and history list, then a check-box cluster follows. FinishDialog adds OK
 * and Cancel last and moves the focus back to the first line. Both dialogs are centred, so their
 * rectangles only set the size.
 */
#include "app/search_dialogs.h"

#include "editor/search.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/view_flags.h"

namespace {

// An input line takes its length as an int, so the editor's search limit is converted once here.
constexpr int kTextLength = static_cast<int>(kMaxSearchLength);

// A text line of the search dialogs with its label and history button.
void InsertTextLine(TDialog& dialog, const TRect& line, const char* caption, int labelWidth,
                    uint16_t historyId) {
    InsertInputWithHistory(dialog, std::make_unique<TInputLine>(line, kTextLength), caption,
                           labelWidth, historyId);
}

// OK (the default) and Cancel, then the focus back to the first input line: selecting
// backwards from the last control wraps round to the first selectable one.
void FinishDialog(TDialog& dialog, const TRect& ok, const TRect& cancel) {
    dialog.Make<TButton>(ok, "O~K~", cmOK, bfDefault);
    dialog.Make<TButton>(cancel, "Cancel", cmCancel, bfNormal);
    // Without this step the focus would stay on Cancel, the last control inserted.
    dialog.SelectNext(false);
}

}  // namespace

std::unique_ptr<TDialog> MakeFindDialog() {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 38, 12), "Find Text");
    dialog->Options |= ofCentered;
    // Both dialogs use hlFindText here, so a text searched for in one is offered in the other's
    // history.
    InsertTextLine(*dialog, TRect(3, 3, 32, 4), "~T~ext To Find", 13, hlFindText);
    dialog->Make<TCheckBoxes>(TRect(3, 5, 35, 7),
                              std::vector<std::string>{"~C~ase sensitive", "~W~hole words only"});
    // The buttons take rows 9 and 10 of the 12-row frame, clear of the check boxes on rows 5 and
    // 6.
    FinishDialog(*dialog, TRect(14, 9, 24, 11), TRect(26, 9, 36, 11));
    return dialog;
}

std::unique_ptr<TDialog> MakeReplaceDialog() {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 16), "Search And Replace Text");
    dialog->Options |= ofCentered;
    InsertTextLine(*dialog, TRect(3, 3, 34, 4), "~T~ext To Find", 13, hlFindText);
    InsertTextLine(*dialog, TRect(3, 6, 34, 7), "~N~ew Text", 10, hlReplaceText);
    // The four boxes take rows 8 to 11, which leaves rows 13 and 14 for the buttons in the 16-row
    // frame.
    dialog->Make<TCheckBoxes>(TRect(3, 8, 37, 12),
                              std::vector<std::string>{"~C~ase sensitive", "~W~hole words only",
                                                       "~P~rompt on replace", "~R~eplace all"});
    FinishDialog(*dialog, TRect(17, 13, 27, 15), TRect(28, 13, 38, 15));
    return dialog;
}
