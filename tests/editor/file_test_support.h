// A temporary directory for file editor tests, with small helpers to write, read and inspect
// files, and a fixture that opens file editors in it. The directory and everything in it is
// removed when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "editor/file_editor_view.h"
#include "editor/search.h"

namespace editor_test {

class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kdx-files-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

    // The names in the directory.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

  private:
    std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline mode_t ModeOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

inline bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Every entry of a directory with its contents ("-> target" for a symbolic link), to compare a
// whole directory before and after.
inline std::map<std::string, std::string> Snapshot(const std::string& directory) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink()) {
            entries[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        } else {
            entries[name] = ReadFile(entry.path().string());
        }
    }
    return entries;
}

// File editors opened on names in a temporary directory, with backups on.
class FileEditorFixture : public ::testing::Test {
  protected:
    void SetUp() override { EditorOptions = eoBackups | eoPromptReplace; }
    void TearDown() override { EditorOptions = eoBackups | eoPromptReplace; }

    static std::unique_ptr<FileEditorView> Open(const std::string& name) {
        return std::make_unique<FileEditorView>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr,
                                                name);
    }
    // Replaces the whole text, leaving the cursor in the middle so both halves of the buffer
    // hold text when it is written.
    static void Retype(FileEditorView& e, const std::string& text) {
        e.SelectRange(0, e.TextLen, false);
        ASSERT_TRUE(e.InsertBlock(text.data(), static_cast<uint16_t>(text.size()), false));
        e.SelectRange(static_cast<uint16_t>(text.size() / 2),
                      static_cast<uint16_t>(text.size() / 2), false);
    }

    TempDir dir;
};

}  // namespace editor_test
