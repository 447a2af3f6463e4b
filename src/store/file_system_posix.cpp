// Korvalis: the file-system calls of the game's files on a POSIX system.
//
// rename(2) replaces its target in one step, and fsync(2) on the file before the rename and on the folder
// after it keeps the order on the disk: a power cut can never leave a renamed "session.bin" whose data
// has not been written yet. A new file is opened with O_CREAT | O_EXCL | O_NOFOLLOW after whatever stood
// at its name was unlinked (unlink removes a link itself, never its target), so a planted link is neither
// followed nor recreated at its target; O_NONBLOCK keeps a pipe from stopping the game.
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include "store/file_system.h"
#include "store/locations.h"

namespace korvalis {

namespace {

class PosixFileSystem final : public SaveFileSystem {
public:
    FileResult writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) override {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) return FileResult::Failed;  // a folder stays
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) return FileResult::Failed;
        bool ok = true;
        size_t done = 0;
        while (ok && done < size) {
            ssize_t n = ::write(fd, data + done, size - done);
            if (n > 0) done += size_t(n);
            else if (n < 0 && errno == EINTR) continue;
            else ok = false;  // an error, or a disk that takes nothing more
        }
        ok = ok && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        return ok ? FileResult::Done : FileResult::Failed;
    }

    FileResult rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (::rename(from.c_str(), to.c_str()) == 0) return FileResult::Done;
        struct stat st;
        return errno == ENOENT && ::lstat(from.c_str(), &st) != 0 ? FileResult::Missing : FileResult::Failed;
    }

    FileResult remove(const std::filesystem::path& file) override {
        if (::unlink(file.c_str()) == 0) return FileResult::Done;
        return errno == ENOENT ? FileResult::Missing : FileResult::Failed;
    }

    FileResult flushFolder(const std::filesystem::path& folder) override {
        int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return FileResult::Failed;
        int result = ::fsync(fd);
        // Some file systems cannot sync a folder at all (EINVAL); their renames are as durable as they get.
        bool ok = result == 0 || errno == EINVAL || errno == EROFS;
        ::close(fd);
        return ok ? FileResult::Done : FileResult::Failed;
    }
};

}  // namespace

SaveFileSystem& platformFileSystem() {
    static PosixFileSystem calls;
    return calls;
}

EntryKind entryKind(const std::filesystem::path& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? EntryKind::None : EntryKind::Other;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    return EntryKind::Other;
}

bool canWriteInto(const std::filesystem::path& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
#if defined(__EMSCRIPTEN__)
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
#else
    // The effective ids, as creating a file would use them; a read-only mount answers EROFS.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
#endif
}

bool canCreateIn(const std::filesystem::path& folder) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path probe = folder / (".korvalis-write-check-" + std::to_string(stamp));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

FolderLock lockDataFolder(const std::filesystem::path& folder) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    return FolderLock::Held;  // the page keeps its own files; two tabs are the browser build's matter
#else
    // flock belongs to the open file, and the kernel drops it when the last descriptor closes, which
    // includes every way a process can die. The descriptor is kept open for the rest of the run.
    const std::filesystem::path file = folder / kLockFile;
    if (!clearLockName(folder)) return FolderLock::Unavailable;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        struct stat st;
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock::Held;  // fd stays open on purpose
            const bool busy = errno == EWOULDBLOCK || errno == EAGAIN;
            ::close(fd);
            return busy ? FolderLock::Busy : FolderLock::Unavailable;
        }
        if (fd >= 0) ::close(fd);
        // A link, a pipe or a device in the lock file's place is not ours to lock: it goes, once.
        if (attempt > 0 || entryKind(file) != EntryKind::Other || ::unlink(file.c_str()) != 0) break;
    }
    return FolderLock::Unavailable;
#endif
}

}  // namespace korvalis

#endif
