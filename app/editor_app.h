// EditorApp: the program's one application object. Its construction is the whole start-up
// (menus, status line, clock, command line, start-up files); Run is the framework's event loop.
#pragma once

#include <string>
#include <vector>

#include "framework/views/application.h"

class ClockView;

class EditorApp : public TApplication {
  public:
    // args: the command-line parameters without the program's name.
    EditorApp(term::Terminal& terminal, const std::vector<std::string>& args);
    ~EditorApp() override;

    void GetEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    void Idle() override;
    std::unique_ptr<TView> InitMenuBar() override;
    std::unique_ptr<TStatusLineBase> InitStatusLine() override;
    void OutOfMemory() override;
    void WriteShellMsg() override;
    // Tells the user why the command interpreter did not start.
    void ShellFailed(const char* interpreter, int error) override;
    // Told to stop from outside: every modified text goes to a new file (emergency_save.h).
    void OnForcedQuit() override;

    // What the emergency saves wrote, or could not, one line each, for standard error once the
    // terminal is restored.
    const std::vector<std::string>& EmergencyReport() const { return emergencyReport_; }

    // The clock in the top right corner.
    static ClockView* Clock;

  private:
    void OpenStartupFiles(const std::vector<std::string>& args);

    std::vector<std::string> emergencyReport_;
};
