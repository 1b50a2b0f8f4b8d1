/*
 * Sets up and runs the editor application. The constructor fills the palettes, builds the program
 * and registers every stream type before it opens the start-up files, because loading the desktop
 * reads windows back through their registered types. GetEvent filters events before any view sees
 * them. HandleEvent routes the application's commands to the accessory, desktop-file, help and
 * shell functions. Idle ticks the clock and updates command states on each pass. Clock, ClipWindow
 * and the prompt hook are shared state that the destructor resets.
 */
#include "app/editor_app.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "accessories/calc_panel.h"
#include "accessories/char_table.h"
#include "accessories/clock_view.h"
#include "accessories/month_view.h"
#include "app/accessory_commands.h"
#include "app/app_commands.h"
#include "app/app_menu.h"
#include "app/app_state.h"
#include "app/command_line.h"
#include "app/desktop_file.h"
#include "app/editor_prompt.h"
#include "app/editor_windows.h"
#include "app/emergency_save.h"
#include "app/help_commands.h"
#include "app/hint_status_line.h"
#include "app/shell_commands.h"
#include "app/window_numbers.h"
#include "editor/editor_defs.h"
#include "editor/editor_types.h"
#include "framework/dialogs/message_box.h"
#include "framework/framework_types.h"
#include "framework/system/paths.h"
#include "framework/views/desktop.h"
#include "help/help_types.h"

// Shared by the constructor, Idle and the destructor; null before the clock is made and after
// teardown.
ClockView* EditorApp::Clock = nullptr;

namespace {

// The commands that start disabled; the editor and its windows enable what applies while they
// have the focus.
TCommandSet InitiallyDisabled() {
    TCommandSet set;
    for (uint16_t command :
         {cmClose, cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSaveFile, cmSaveFileAs, cmSaveAll,
          cmCloseAll, cmFindText, cmReplaceText, cmRepeatSearch}) {
        set += command;
    }
    return set;
}

// cmCloseAll is also in InitiallyDisabled; after start-up, Idle enables or disables it on every
// pass together with Tile and Cascade.
TCommandSet WindowArrangingCommands() {
    TCommandSet set;
    set += cmTile;
    set += cmCascade;
    set += cmCloseAll;
    return set;
}

}  // namespace

EditorApp::EditorApp(term::Terminal& terminal, const std::vector<std::string>& args)
    : TApplication(terminal, InitMode::Deferred) {
    // The palettes are sized to 135 entries before InitProgram runs.
    InitAppPalettes(*this);
    ContextHelpBusy = false;
    ReferenceHelpBusy = false;
    CreateNumberPool();
    InitProgram();
    if (!HiResScreen) DisableCommand(cmToggleVideo);
    std::unique_ptr<EditorWindow> clipWindow = CreateClipWindow();
    EditorPromptHook = AppEditorPrompt;
    RegisterFrameworkTypes();
    RegisterCharTableTypes();
    RegisterCalcTypes();
    RegisterMonthTypes();
    RegisterEditorClasses();
    RegisterHelpTypes();
    RegisterAppTypes();
    DisableCommands(InitiallyDisabled());
    Clock = Make<ClockView>(ClockBounds(GetExtent()));
    Clock->GrowMode = gfGrowLoX | gfGrowHiX;  // keeps to the right edge when the terminal resizes
    InstallClipWindow(std::move(clipWindow));
    // Runs last, after every stream type is registered and the clipboard window is installed, so a
    // desktop file can be read.
    OpenStartupFiles(args);
}

EditorApp::~EditorApp() {
    // Windows still on the desktop give their numbers back while the framework part is
    // destroyed; the pool is gone by then, which they allow for.
    DestroyNumberPool();
    // Reset so that nothing later reaches the destroyed clock, the destroyed clipboard window or
    // the application's prompt function.
    Clock = nullptr;
    ClipWindow = nullptr;
    EditorPromptHook = NoPrompt;
}

void EditorApp::OpenStartupFiles(const std::vector<std::string>& args) {
    StartupParams params = ParseCommandLine(args);
    HomeDir = params.HomeDir;
    OpenMask = params.OpenMask;
    StartFile = params.StartFile;
    ListFile = params.ListFile;
    SkipAbout = params.SkipAbout;
    // FindOnPath tries the bare name first. With parameters it then searches HomeDir; without
    // them, the current directory.
    DesktopPath = FindOnPath("KDXEDIT.DSK", params.HasParameters ? HomeDir : CurrentDirectory());
    if (!DesktopPath.empty()) LoadDesktop();
    if (!params.HasParameters) {
        ShowAbout();
        return;
    }
    // Only an exact "Y" skips the About box; a lower-case y does not.
    if (SkipAbout != "Y") ShowAbout();
    // An empty ListFile finds nothing, so StartFile is opened instead.
    std::string list = FindOnPath(ListFile, HomeDir);
    if (!list.empty()) {
        OpenFileList(list);
    } else {
        OpenEditor(StartFile, true);
    }
}

void EditorApp::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    // ContextHelpBusy blocks a second context-help request while one is being handled.
    if (event.What == evCommand && event.Message.Command == cmContextHelp && !ContextHelpBusy) {
        ShowContextHelp(event);
    }
    // Only a press of exactly the left button counts; right and two-button presses are
    // ignored everywhere.
    if (event.What == evMouseDown && event.Mouse.Buttons != term::mbLeftButton) {
        event.What = evNothing;
    }
}

void EditorApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmCloseAll:
            CloseAllWindows();
            break;
        case cmShowClipboard:
            ShowClipboard();
            break;
        case cmToggleVideo:
            ToggleVideoMode();
            break;
        case cmAbout:
            ShowAbout();
            break;
        case cmColors:
            ShowColors();
            break;
        case cmChangeDirectory:
            ChangeDirectory();
            break;
        case cmNewFile:
            NewFile();
            break;
        case cmOpenFile:
            OpenFile();
            break;
        case cmRefTessel:
        case cmRefHypertessel:
        case cmRefBoth:
            ShowReferenceHelp(event.Message.Command);
            break;
        case cmAsciiTable:
            ShowAsciiTable();
            break;
        case cmMouseSettings:
            ShowMouseSettings();
            break;
        case cmCalendar:
            ShowCalendar();
            break;
        case cmCalculator:
            ShowCalculator();
            break;
        case cmRetrieveDesktop:
            LoadDesktop();
            break;
        case cmSaveDesktop:
            SaveDesktop();
            break;
        // Commands not listed here are left uncleared for other handlers.
        default:
            return;
    }
    ClearEvent(event);
}

void EditorApp::Idle() {
    TApplication::Idle();
    if (Clock) Clock->Tick();
    // The terminal may have grown past 25 rows or shrunk to them since the last pass.
    SetCmdState(TCommandSet{cmToggleVideo}, HiResScreen);
    // Tile, Cascade and Close All are enabled only while some view on the desktop is tileable.
    const bool arrangeable = Desktop && Desktop->FirstThat(TDesktop::IsTileable) != nullptr;
    if (arrangeable) {
        EnableCommands(WindowArrangingCommands());
    } else {
        DisableCommands(WindowArrangingCommands());
    }
}

std::unique_ptr<TView> EditorApp::InitMenuBar() {
    return MakeMenuBar(GetExtent());
}

std::unique_ptr<TStatusLineBase> EditorApp::InitStatusLine() {
    return MakeStatusLine(GetExtent());
}

void EditorApp::OutOfMemory() {
    MessageBox("Not enough memory available to complete operation.", {}, mfError | mfOKButton);
}

void EditorApp::ShellFailed(const char* interpreter, int error) {
    // error is an errno value, and strerror supplies its text, such as "No such file or
    // directory".
    MessageBox("Could not run %s: %s.", {interpreter, std::strerror(error)}, mfError | mfOKButton);
}

void EditorApp::OnForcedQuit() {
    // The modified texts are saved at once, and the resulting report lines are appended to
    // emergencyReport_.
    const std::vector<std::string> lines = SaveInEmergency(ModifiedTexts(*this), CurrentPlaces());
    emergencyReport_.insert(emergencyReport_.end(), lines.begin(), lines.end());
}

void EditorApp::WriteShellMsg() {
    // Linux shells are case-sensitive; the prompt starts on a line of its own.
    std::fputs("Type exit to return to Corvath Editor.\n", stdout);
    std::fflush(stdout);
}
