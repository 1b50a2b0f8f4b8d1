/*
 * Tests the editor's prompt function, which takes a kind and a record and returns a command. A
 * message kind takes a FileNameField holding the file name, the replace question takes a screen
 * position, and the Save As and Find dialogs take records that they may write back into. Prompt
 * from PromptTest runs the call while the given steps act on the waiting box: they check the
 * screen with Shows, ShowsWrapped and RowsWith, then answer with Press or Type. Prompt returns the
 * command the call answered. Each test checks both what was drawn and what came back, and for the
 * dialogs whether their records were written.
 */
#include "app/editor_prompt.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "editor/editor_defs.h"
#include "editor/file_editor_view.h"
#include "editor/search.h"
#include "framework/dialogs/dialog_consts.h"
#include "framework/history/history_list.h"
#include "tests/app/prompt_test_support.h"

namespace {

using ::testing::StartsWith;

// A run of background cells, the part of a desktop row left of a box.
std::string Background(int cells) {
    std::string text;
    for (int i = 0; i < cells; ++i) text += "\u2592";
    return text;
}

// A FileNameField set to the given name, as message kinds expect for their record.
FileNameField NameField(std::string_view name) {
    FileNameField field;
    field.Set(name);
    return field;
}

TEST_F(PromptTest, MessageKindsShowTheirTextTitleAndButtons) {
    struct Case {
        uint16_t kind;
        std::string text;
        std::string title;
        std::vector<std::string> buttons;
        uint16_t key;
        uint16_t answer;
    };
    const std::vector<std::string> ok = {"OK"};
    const std::vector<std::string> yesNoCancel = {"Yes", "No", "Cancel"};
    const std::vector<std::string> yesNo = {"Yes", "No"};
    const Case cases[] = {
        {epNoMemory, "Not enough memory for this operation.", "Error", ok, kbEnter, cmOK},
        {epReadError, "Error reading file A.TXT.", "Error", ok, kbEnter, cmOK},
        {epWriteError, "Error writing file A.TXT.", "Error", ok, 'k', cmOK},
        {epCreateError, "Error creating file A.TXT.", "Error", ok, kbEnter, cmOK},
        {epSaveModified, "A.TXT has been modified. Save?", "Information", yesNoCancel, 'n', cmNo},
        {epSaveUntitled, "Save untitled file?", "Information", yesNoCancel, 'y', cmYes},
        {epNotFound, "Search string not found.", "Error", ok, kbEnter, cmOK},
        {epReplacePrompt, "Replace This Occurence?", "Information", yesNoCancel, kbEnter, cmYes},
        {epChangedOnDisk, "A.TXT has changed on disk. Overwrite?", "Warning", yesNo, 'n', cmNo},
        {epChangedOnDisk, "A.TXT has changed on disk. Overwrite?", "Warning", yesNo, 'y', cmYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FileNameField name = NameField("A.TXT");
        // The replace question takes the cursor's screen position; every other kind here takes the
        // file name.
        void* info = c.kind == epReplacePrompt ? ScreenPosInfo(TPoint(0, 12)) : &name;
        const uint16_t answer = Prompt(c.kind, info, {[&] {
                                           EXPECT_TRUE(ShowsWrapped(c.text));
                                           EXPECT_TRUE(Shows(" " + c.title + " "));
                                           // One-button boxes show OK and no Yes; two- and
                                           // three-button boxes show Yes, and only three-button
                                           // boxes show Cancel.
                                           const bool oneButton = c.buttons.size() == 1;
                                           EXPECT_EQ(Shows(" Yes "), !oneButton);
                                           EXPECT_EQ(Shows(" OK "), oneButton);
                                           EXPECT_EQ(Shows(" Cancel "), c.buttons.size() == 3);
                                           for (const std::string& button : c.buttons) {
                                               EXPECT_TRUE(Shows(" " + button + " ")) << button;
                                           }
                                           // Enter picks the default button, Yes on the replace
                                           // question. A letter picks the matching button, and in
                                           // this table 'k' answers the write-error box with cmOK.
                                           Press(c.key);
                                       }});
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(ShowsWrapped(c.text)) << "the box is gone afterwards";
    }
}

// Esc dismisses every message kind with cmCancel, whatever its buttons are.
TEST_F(PromptTest, EscapeCancelsEveryMessage) {
    for (uint16_t kind : {epNoMemory, epReadError, epWriteError, epCreateError, epSaveModified,
                          epSaveUntitled, epNotFound, epReplacePrompt, epChangedOnDisk}) {
        FileNameField name = NameField("A.TXT");
        void* info = kind == epReplacePrompt ? ScreenPosInfo(TPoint(0, 12)) : &name;
        EXPECT_EQ(Prompt(kind, info, {[&] { Press(kbEsc); }}), cmCancel) << kind;
    }
}

// A name such as "%s%d.TXT" must appear as it is, with no percent sequence replaced.
TEST_F(PromptTest, FileNameWithPercentSignsIsShownAsItIs) {
    FileNameField name = NameField("%s%d.TXT");
    EXPECT_EQ(Prompt(epReadError, &name, {[&] {
                         EXPECT_TRUE(Shows("Error reading file %s%d.TXT."));
                         Press(kbEnter);
                     }}),
              cmOK);
}

// No steps are given, so nothing waits. Unknown kinds, and dialog kinds without a record, return
// cmCancel at once.
TEST_F(PromptTest, UnknownKindsAndMissingRecordsAnswerCancelAndShowNothing) {
    for (uint16_t kind : {uint16_t{12}, uint16_t{0xFFFF}}) {
        EXPECT_EQ(Prompt(kind, nullptr, {}), cmCancel) << kind;
    }
    for (uint16_t kind : {epSaveAs, epFind, epReplace}) {
        EXPECT_EQ(Prompt(kind, nullptr, {}), cmCancel) << kind;
    }
}

// The replace question keeps clear of the cursor's line: near the top it goes to the bottom
// of the desktop, further down it goes to the top.
TEST_F(PromptTest, ReplaceQuestionAvoidsTheCursorLine) {
    struct Case {
        int16_t cursorLine;
        int top;
        int bottom;
    };
    const Case cases[] = {{0, 15, 21}, {5, 15, 21}, {10, 15, 21},
                          {11, 2, 8},  {18, 2, 8},  {23, 2, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursorLine);
        const TRect bounds = ReplacePromptBounds(c.cursorLine);
        // The desktop starts one screen row down, so the box that fills screen rows 15-21 has
        // desktop bounds (20,14,60,21), with a bottom that is one past its last row.
        EXPECT_EQ(bounds, TRect(20, c.top - 1, 60, c.bottom)) << "desktop coordinates";
        const uint16_t answer =
            Prompt(epReplacePrompt, ScreenPosInfo(TPoint(7, c.cursorLine)), {[&] {
                       // The frame's top row carries the title, and the question sits two rows
                       // below it.
                       EXPECT_EQ(RowsWith(" Information "), std::vector<int>{c.top});
                       EXPECT_EQ(RowsWith("Replace This Occurence?"), std::vector<int>{c.top + 2});
                       // Columns 20-59: twenty background cells, then the frame.
                       EXPECT_THAT(Row(c.top), StartsWith(Background(20) + "\u2554"));
                       EXPECT_THAT(Row(c.bottom), StartsWith(Background(20) + "\u255A"));
                       Press('n');
                   }});
        EXPECT_EQ(answer, cmNo);
    }
}

TEST_F(PromptTest, SaveAsWritesBackTheFullPath) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kdx_saveas_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string cwd = std::filesystem::current_path().string();

    // A name typed without a directory lands in the dialog's directory, the current one.
    FileNameField name = NameField("");
    uint16_t answer = Prompt(epSaveAs, &name, {[&] {
                                 EXPECT_TRUE(Shows(" Save file as "));
                                 EXPECT_TRUE(Shows(" Name "));
                                 EXPECT_TRUE(Shows(" OK "));
                                 // A bare name; the dialog's directory, the current one, is put in
                                 // front of it.
                                 Type("new.txt");
                                 Press(kbEnter);
                             }});
    EXPECT_NE(answer, cmCancel);
    EXPECT_EQ(name.Get(), (std::filesystem::path(cwd) / "new.txt").string());

    // The file's own name is offered and accepted as it is.
    const std::string full = (dir / "old.txt").string();
    // A full path, whose file name the dialog shows and accepts unchanged.
    name = NameField(full);
    answer = Prompt(epSaveAs, &name, {[&] {
                        EXPECT_TRUE(Shows("old.txt"));
                        Press(kbEnter);
                    }});
    EXPECT_NE(answer, cmCancel);
    EXPECT_EQ(name.Get(), full);

    // Cancelling leaves the name alone.
    const FileNameField before = name;
    answer = Prompt(epSaveAs, &name, {[&] {
                        Type("other.txt");
                        Press(kbEsc);
                    }});
    EXPECT_EQ(answer, cmCancel);
    // The bytes of the whole field are compared, not only what Get returns, so any write at all
    // into it would show.
    EXPECT_EQ(std::memcmp(&name, &before, sizeof name), 0);
    std::filesystem::remove_all(dir);
}

TEST_F(PromptTest, RefusedDialogAnswersCancelAfterTheLowMemoryMessage) {
    FindRequest request{};
    request.Pattern.Set("abc");
    // Both fields are set, so the byte comparison below would catch a write-back to either.
    request.SearchFlags.Set(0x0106);
    const FindRequest before = request;
    // The dialog is refused for lack of memory; the user sees the low-memory message in its place.
    TProgram::SimulateLowMemory = true;
    const uint16_t answer =
        Prompt(epFind, &request, {[&] {
                   EXPECT_TRUE(ShowsWrapped("Not enough memory available to complete operation."));
                   EXPECT_FALSE(Shows(" Find Text "));
                   Press(kbEnter);
               }});
    // Reset before the checks, so a failing expectation cannot leave the setting on for later
    // tests.
    TProgram::SimulateLowMemory = false;
    EXPECT_EQ(answer, cmCancel);
    // A refused dialog leaves the request exactly as it was.
    EXPECT_EQ(std::memcmp(&request, &before, sizeof request), 0);
}

}  // namespace
