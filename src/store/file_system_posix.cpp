// Korvalis: the save's file-system calls on a POSIX system.
//
// rename(2) replaces its target in one step, and fsync(2) on the file before the rename and on the folder
// after it keeps the order on the disk: a power cut can never leave a renamed "session.bin" whose data
// has not been written yet.
#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "store/file_system.h"

namespace korvalis {

namespace {

class PosixFileSystem final : public SaveFileSystem {
public:
    FileResult writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) override {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
        return errno == ENOENT && ::access(from.c_str(), F_OK) != 0 ? FileResult::Missing : FileResult::Failed;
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

}  // namespace korvalis

#endif
