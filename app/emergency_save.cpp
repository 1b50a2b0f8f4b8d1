/*
 * Gathers the unsaved texts of the file editors and writes each one to a new file, trying a fixed
 * order of directories and names. ModifiedTexts walks the view tree, skipping the clipboard
 * editor. CurrentPlaces reads the working directory, home directory, temporary directory and
 * process id. SaveInEmergency then hands each text to SaveOne, which builds the text's name
 * sequence and runs SaveIn on one directory after another until a write succeeds. A name that
 * WriteNewFile reports as existing (EEXIST) moves on to the next name, and any other error moves
 * on to the next directory. Each text yields exactly one report line.
 */
#include "app/emergency_save.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "editor/file_editor_view.h"
#include "editor/file_save.h"
#include "framework/views/group.h"

namespace {

// Names tried in one directory before it counts as unusable.
constexpr int kMaxNamesPerDirectory = 1000;
// The longest name of one path component.
constexpr size_t kNameMax = 255;

// With no slash the file lies in the current directory; "/a" gives "/" rather than an empty
// string, and "dir/a" gives "dir".
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "dir/a.txt" gives "a.txt"; a path ending in a slash gives an empty name.
std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Avoids a doubled slash when the directory is "/" or already ends in one.
std::string Join(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// stem + suffix, the stem shortened where the whole would be too long for one name.
std::string Fitted(const std::string& stem, const std::string& suffix) {
    // Guards against unsigned underflow when the suffix alone is longer than a name may be. A
    // 255-character base with ".save.12" (8 characters) keeps 247 characters of the stem.
    const size_t room = kNameMax > suffix.size() ? kNameMax - suffix.size() : 0;
    return stem.substr(0, room) + suffix;
}

struct Outcome {
    std::string Written;  // the name written, empty when none
    int Error = 0;        // why not, when none
};

// Creates the first free name of nameAt(0), nameAt(1)... in directory and writes contents.
Outcome SaveIn(const std::string& directory, const std::function<std::string(int)>& nameAt,
               const std::string& contents) {
    // Only EEXIST advances to the next name. Any other error, such as no permission or a full
    // disk, would recur for every name in this directory, so it ends the attempt here.
    for (int n = 0; n < kMaxNamesPerDirectory; ++n) {
        const std::string path = Join(directory, nameAt(n));
        const int error = WriteNewFile(path, contents);
        if (error == 0) return {path, 0};
        if (error != EEXIST) return {std::string(), error};
    }
    // When all 1000 names are taken the result is EEXIST, and SaveOne moves on to the next
    // directory.
    return {std::string(), EEXIST};
}

// The directories to try for a text whose own place is `first`: it, then the home directory,
// then the temporary directory, each once.
std::vector<std::string> DirectoriesFor(const std::string& first, const EmergencyPlaces& places) {
    std::vector<std::string> directories;
    // Empty entries (no home known) are skipped and repeats dropped, so a file kept in the home
    // directory is not tried there twice.
    for (const std::string& directory : {first, places.HomeDir, places.TempDir}) {
        if (directory.empty()) continue;
        bool seen = false;
        for (const std::string& earlier : directories) seen = seen || earlier == directory;
        if (!seen) directories.push_back(directory);
    }
    return directories;
}

Outcome SaveOne(const EmergencyText& text, const EmergencyPlaces& places) {
    std::function<std::string(int)> nameAt;
    std::string first;
    if (text.Path.empty()) {
        // For an untitled text with pid 42 this gives KDXEDIT.42.1.save, then KDXEDIT.42.2.save,
        // counting from 1.
        const std::string prefix = "KDXEDIT." + std::to_string(places.Pid) + ".";
        nameAt = [prefix](int n) { return prefix + std::to_string(n + 1) + ".save"; };
        first = places.CurrentDir;
    } else {
        const std::string base = BaseNameOf(text.Path);
        // For notes.txt this gives notes.txt.save first, then notes.txt.save.1, notes.txt.save.2
        // and so on.
        nameAt = [base](int n) {
            return Fitted(base, n == 0 ? ".save" : ".save." + std::to_string(n));
        };
        first = DirectoryOf(text.Path);
    }
    // Each directory overwrites the outcome, so a text saved nowhere reports the last directory's
    // error; ENOENT stands only if no directory was tried.
    Outcome outcome{std::string(), ENOENT};
    for (const std::string& directory : DirectoriesFor(first, places)) {
        outcome = SaveIn(directory, nameAt, text.Contents);
        if (!outcome.Written.empty()) break;
    }
    return outcome;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    // Only an absolute $HOME is used. Otherwise the password entry is tried, and the answer is
    // empty when neither gives an absolute path.
    if (home != nullptr && home[0] == '/') return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return std::string();
}

void CollectModified(TGroup& group, std::vector<EmergencyText>& texts) {
    group.ForEach([&](TView* view) {
        if (auto* editor = dynamic_cast<FileEditorView*>(view)) {
            // Groups that are not editors are searched recursively, so editors nested inside
            // windows are found.
            if (editor->Dirty && !editor->IsClipboardEditor()) {
                texts.push_back({editor->FilePath.Get(), editor->FileImage()});
            }
        } else if (auto* inner = dynamic_cast<TGroup*>(view)) {
            CollectModified(*inner, texts);
        }
    });
}

}  // namespace

EmergencyPlaces CurrentPlaces() {
    EmergencyPlaces places;
    char cwd[4096];
    // A failed getcwd falls back to ".", a relative path.
    places.CurrentDir = getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string(".");
    places.HomeDir = HomeDirectory();
    const char* temp = std::getenv("TMPDIR");
    places.TempDir = temp != nullptr && temp[0] == '/' ? std::string(temp) : std::string("/tmp");
    places.Pid = static_cast<long>(getpid());
    return places;
}

std::vector<EmergencyText> ModifiedTexts(TGroup& root) {
    std::vector<EmergencyText> texts;
    CollectModified(root, texts);
    return texts;
}

std::vector<std::string> SaveInEmergency(const std::vector<EmergencyText>& texts,
                                         const EmergencyPlaces& places) {
    std::vector<std::string> report;
    for (const EmergencyText& text : texts) {
        const Outcome outcome = SaveOne(text, places);
        const std::string what = text.Path.empty() ? "an untitled text" : text.Path;
        if (!outcome.Written.empty()) {
            report.push_back("kdxedit: saved " + what + " as " + outcome.Written);
        } else {
            report.push_back("kdxedit: could not save " + what + ": " +
                             std::strerror(outcome.Error));
        }
    }
    return report;
}
