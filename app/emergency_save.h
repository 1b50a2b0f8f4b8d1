// The emergency save: when the program is told to stop from outside (a hang-up, the end of its
// terminal, a termination signal) nobody can be asked anything, so every modified text is
// written to a new file and nothing that exists is touched: not the file, not its .BAK, not an
// earlier emergency copy.
//
// A file's text goes beside it as "<name>.save", or ".save.1", ".save.2"... when that is taken;
// an untitled text goes to "KDXEDIT.<pid>.<n>.save" in the current directory. Where that
// directory cannot take the file (read-only, full, gone), the same name is tried in the home
// directory, then in the system's temporary directory. Every copy is readable by its owner only.
#pragma once

#include <string>
#include <vector>

class TGroup;

// A text to save: the full path of its file (empty: untitled) and the bytes a save would write.
struct EmergencyText {
    std::string Path;
    std::string Contents;
};

// Where the copies may go, in the order of the fallbacks after a file's own directory.
struct EmergencyPlaces {
    std::string CurrentDir;
    std::string HomeDir;  // empty: none known
    std::string TempDir;
    long Pid = 0;
};

// The places of this process: the current directory, $HOME (else the user's entry in the
// password file), $TMPDIR (else /tmp) and the process id.
EmergencyPlaces CurrentPlaces();

// The modified texts of every file editor inside root (the clipboard is no document).
std::vector<EmergencyText> ModifiedTexts(TGroup& root);

// Writes each text to a new file; answers one line per text for standard error: the name it was
// saved as, or why it could not be saved.
std::vector<std::string> SaveInEmergency(const std::vector<EmergencyText>& texts,
                                         const EmergencyPlaces& places);
