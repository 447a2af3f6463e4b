// Korvalis: the save's file-system calls on Windows.
//
// The file is written through a handle and forced to the disk with FlushFileBuffers before it is moved;
// MoveFileExW with MOVEFILE_REPLACE_EXISTING puts it over the old one in one step (on one volume a rename,
// so the target is always either the old file or the whole new one), and MOVEFILE_WRITE_THROUGH returns
// only once the move is on the disk. The folder is flushed as well where the file system allows it. All
// paths go to the wide (UTF-16) calls, so a data folder with Cyrillic letters works under any code page.
// A reparse point (a symbolic link, a junction) is never written through: a new file is created with
// CREATE_NEW after the old entry was deleted (DeleteFileW removes a link itself), and FILE_FLAG_OPEN_REPARSE_POINT
// keeps the call from following one that appears in between.
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "store/file_system.h"
#include "store/locations.h"

namespace korvalis {

namespace {

bool present(const std::filesystem::path& file) { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool gone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Deletes the entry itself: a file, or a link of either kind (a link to a folder is a folder entry).
FileResult removeEntry(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return gone(GetLastError()) ? FileResult::Missing : FileResult::Failed;
    const bool folderLink = (attributes & FILE_ATTRIBUTE_DIRECTORY) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY && !folderLink) return FileResult::Failed;  // a real folder stays
    const bool removed = folderLink ? RemoveDirectoryW(file.c_str()) : DeleteFileW(file.c_str());
    return removed ? FileResult::Done : FileResult::Failed;
}

class WindowsFileSystem final : public SaveFileSystem {
public:
    FileResult writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) override {
        if (removeEntry(file) == FileResult::Failed) return FileResult::Failed;
        HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return FileResult::Failed;
        bool ok = true;
        size_t done = 0;
        while (ok && done < size) {
            const DWORD want = DWORD(size - done < 0x40000000 ? size - done : 0x40000000);
            DWORD wrote = 0;
            ok = WriteFile(handle, data + done, want, &wrote, nullptr) && wrote > 0;  // 0: the disk is full
            done += wrote;
        }
        ok = ok && FlushFileBuffers(handle);
        ok = CloseHandle(handle) && ok;
        return ok ? FileResult::Done : FileResult::Failed;
    }

    FileResult rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return FileResult::Done;
        const DWORD error = GetLastError();
        if (gone(error) && !present(from)) return FileResult::Missing;
        return FileResult::Failed;
    }

    FileResult remove(const std::filesystem::path& file) override { return removeEntry(file); }

    FileResult flushFolder(const std::filesystem::path& folder) override {
        // A folder is opened as one with FILE_FLAG_BACKUP_SEMANTICS; flushing it needs write access,
        // which not every file system or account grants. Then the written-through moves are all there is.
        HANDLE handle = CreateFileW(folder.empty() ? L"." : folder.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return FileResult::Done;
        const bool flushed = FlushFileBuffers(handle);
        const DWORD error = flushed ? ERROR_SUCCESS : GetLastError();
        CloseHandle(handle);
        // Some file systems cannot flush a folder at all (FAT, network drives): as durable as they get.
        const bool ok = flushed || error == ERROR_INVALID_FUNCTION || error == ERROR_ACCESS_DENIED ||
                        error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER;
        return ok ? FileResult::Done : FileResult::Failed;
    }
};

}  // namespace

SaveFileSystem& platformFileSystem() {
    static WindowsFileSystem calls;
    return calls;
}

EntryKind entryKind(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return gone(GetLastError()) ? EntryKind::None : EntryKind::Other;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Other;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::Other;
    return EntryKind::File;
}

bool canWriteInto(const std::filesystem::path& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // The folder's security asked for the right to add a file, for this process's own token. A folder
    // whose security cannot be read answers nothing, and is taken as writable: only a refusal counts.
    const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD needed = 0;
    GetFileSecurityW(folder.c_str(), parts, nullptr, 0, &needed);
    if (needed == 0) return true;
    std::vector<unsigned char> descriptor(needed);
    if (!GetFileSecurityW(folder.c_str(), parts, descriptor.data(), needed, &needed)) return true;
    HANDLE process = nullptr, token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process)) return true;
    const bool duplicated = DuplicateToken(process, SecurityImpersonation, &token);
    CloseHandle(process);
    if (!duplicated) return true;
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    DWORD wanted = FILE_ADD_FILE;
    MapGenericMask(&wanted, &mapping);
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges, granted = 0;
    BOOL allowed = FALSE;
    const bool asked = AccessCheck(descriptor.data(), token, wanted, &mapping, &privileges, &privilegesSize, &granted,
                                   &allowed);
    CloseHandle(token);
    return !asked || allowed;
}

bool canCreateIn(const std::filesystem::path& folder) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path probe = folder / (L".korvalis-write-check-" + std::to_wstring(stamp));
    // A new file of a fresh name, never through a reparse point, gone again when its handle closes.
    HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

FolderLock lockDataFolder(const std::filesystem::path& folder) {
    // LockFileEx on a byte of the lock file; Windows lets go of it when the handle closes or the process
    // ends in any way. The handle is kept open for the rest of the run.
    const std::filesystem::path file = folder / kLockFile;
    if (!clearLockName(folder)) return FolderLock::Unavailable;
    if (entryKind(file) == EntryKind::Other) removeEntry(file);
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return FolderLock::Unavailable;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(handle);
        return FolderLock::Unavailable;
    }
    OVERLAPPED at{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return FolderLock::Held;  // the handle stays open on purpose
    const DWORD error = GetLastError();
    CloseHandle(handle);
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? FolderLock::Busy : FolderLock::Unavailable;
}

}  // namespace korvalis
#endif
