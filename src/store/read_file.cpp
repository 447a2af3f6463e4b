// Korvalis: reading a file whole, never throwing and never waiting.
//
// Only a regular file is read. A pipe, a device or a socket of the same name would block the game for
// good (or hand it endless bytes), so on POSIX the file is opened with O_NONBLOCK, which never waits for
// the other end of a pipe, and looked at before the first byte is read; on Windows a folder or a device
// is refused before it is opened (and the file read with C's streams, which report errors).
#include "store/read_file.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <algorithm>
#include <cstdio>
#include <new>

namespace korvalis {

#if !defined(_WIN32)
// Here the bytes go straight from read(2) into `out`, in as few calls as the file's size allows: the
// save's own check reads a whole save at every action, where a stream would take four calls of 16 KB.
bool readFileStart(const std::filesystem::path& file, size_t limit, std::string& out, bool& whole) noexcept {
    out.clear();
    whole = false;
    try {
        const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return false;
        }
        // The size is only a first guess (the file may grow or shrink while it is read); one byte more
        // lets the end show up without a larger buffer.
        const size_t guess = st.st_size > 0 ? size_t(st.st_size) + 1 : 16384;
        bool ok = true;
        size_t done = 0;
        while (done < limit) {
            if (done == out.size()) out.resize(std::min(limit, done == 0 ? guess : std::max(done * 2, size_t(16384))));
            const ssize_t got = ::read(fd, out.data() + done, out.size() - done);
            if (got > 0) {
                done += size_t(got);
            } else if (got == 0) {
                whole = true;
                break;
            } else if (errno != EINTR) {
                ok = false;  // an I/O error, not just the end
                break;
            }
        }
        if (ok && !whole) {
            char next;
            ssize_t got;
            do got = ::read(fd, &next, 1);
            while (got < 0 && errno == EINTR);
            whole = got == 0;
        }
        ::close(fd);
        out.resize(ok ? done : 0);
        return ok;
    } catch (const std::bad_alloc&) {  // a path or a text too big for memory: unreadable as well
        out.clear();
        return false;
    }
}
#else
namespace {

// The file opened for reading when it is a regular file (links are followed: the assets of an installed
// game may well be links), else null.
std::FILE* openRegular(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return nullptr;
    return _wfopen(file.c_str(), L"rb");  // in UTF-16: the path may hold any letters
}

}  // namespace

bool readFileStart(const std::filesystem::path& file, size_t limit, std::string& out, bool& whole) noexcept {
    out.clear();
    whole = false;
    try {
        std::FILE* f = openRegular(file);
        if (!f) return false;
        char chunk[16384];
        bool ok = true;
        while (out.size() < limit) {
            size_t want = std::min(sizeof chunk, limit - out.size());
            size_t got = std::fread(chunk, 1, want, f);
            out.append(chunk, got);
            if (got < want) {
                ok = !std::ferror(f);  // an I/O error, not just the end
                whole = ok;
                break;
            }
        }
        if (ok && !whole) whole = std::fgetc(f) == EOF && !std::ferror(f);
        std::fclose(f);
        if (!ok) out.clear();
        return ok;
    } catch (const std::bad_alloc&) {  // a path or a text too big for memory: unreadable as well
        out.clear();
        return false;
    }
}
#endif

}  // namespace korvalis
