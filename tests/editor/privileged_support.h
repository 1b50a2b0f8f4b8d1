// What some file tests need root for: running a step as an unprivileged user (root ignores
// permission bits), and a small tmpfs of the test's own that can be filled to the brim.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace editor_test {

// The conventional unprivileged user and group ("nobody", "nogroup").
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

inline bool IsRoot() {
    return geteuid() == 0;
}

// Runs body in a forked child that has given up root for kNobody, and answers what body
// answered; a child that cannot drop root or does not end normally says so instead. The child
// ends with _exit, so nothing of the test framework runs twice.
inline std::string AsNobody(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(fds[0]);
        const bool dropped =
            setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0;
        const std::string out = dropped ? body() : std::string("still root");
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char chunk[256];
    ssize_t n;
    while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " [the child failed]";
    return out;
}

// Runs body as an unprivileged user: in a forked child as kNobody when the test runs as root,
// directly otherwise.
inline std::string AsUnprivileged(const std::function<std::string()>& body) {
    return IsRoot() ? AsNobody(body) : body();
}

// Gives paths to kNobody when the test runs as root, so that AsUnprivileged's user owns them.
inline void GiveToUnprivilegedUser(std::initializer_list<std::string> paths) {
    if (!IsRoot()) return;
    for (const std::string& path : paths) {
        if (chown(path.c_str(), kNobody, kNoGroup) != 0) {
            ADD_FAILURE() << "cannot give away " << path;
        }
    }
}

// What a save answered and asked, and whether the text stayed modified, as one line that a
// forked child can hand back.
inline std::string DescribeSave(bool saved, const std::vector<uint16_t>& kinds, bool dirty) {
    std::string out = saved ? "saved," : "not saved,";
    out += " asked:";
    for (uint16_t kind : kinds) out += " " + std::to_string(kind);
    out += dirty ? ", modified" : ", unmodified";
    return out;
}

// A tmpfs of `bytes` mounted on the directory `where` for the life of the object. Mounting
// needs root and a system that allows it; Mounted() says whether it worked.
class SmallTmpfs {
  public:
    SmallTmpfs(const std::string& where, size_t bytes) : where_(where) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = mount("kdx-test", where_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallTmpfs() {
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }

  private:
    std::string where_;
    bool mounted_ = false;
};

// Writes bytes to a new file at path until the file system refuses more; answers how many
// were written.
inline size_t FillUp(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    const std::string chunk(4096, 'f');
    size_t total = 0;
    for (;;) {
        const ssize_t n = ::write(fd, chunk.data(), chunk.size());
        if (n <= 0) break;
        total += static_cast<size_t>(n);
    }
    // The last page may take single bytes that a whole chunk did not fit in.
    while (::write(fd, "f", 1) == 1) ++total;
    ::close(fd);
    return total;
}

}  // namespace editor_test
