// Korvalis: reading a file whole, with C's streams (which report errors and never throw).
#include "store/read_file.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace korvalis {

bool readFileStart(const std::filesystem::path& file, size_t limit, std::string& out, bool& whole) noexcept {
    out.clear();
    whole = false;
    try {
#if defined(_WIN32)
        std::FILE* f = _wfopen(file.c_str(), L"rb");  // in UTF-16: the path may hold any letters
#else
        std::FILE* f = std::fopen(file.c_str(), "rb");
#endif
        if (!f) return false;
        char chunk[16384];
        bool ok = true;
        while (out.size() < limit) {
            size_t want = std::min(sizeof chunk, limit - out.size());
            size_t got = std::fread(chunk, 1, want, f);
            out.append(chunk, got);
            if (got < want) {
                ok = !std::ferror(f);  // a folder or an I/O error, not just the end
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

}  // namespace korvalis
