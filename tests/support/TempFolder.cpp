/*
 * Creates a uniquely named folder, hands out paths below it and deletes the tree in the
 * destructor. Paths are joined as plain strings, which relies on path_ ending in '/'.
 */
#include "support/TempFolder.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/platform/Files.h"

namespace testkit {

TempFolder::TempFolder(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = (tmp && *tmp) ? tmp : "/tmp";
    if (base.back() != '/')
        base += '/';
    std::string templ = base + prefix + ".XXXXXX";
    // mkdtemp writes the unique suffix over the X's in place, so path_ can be taken from templ
    // only after this call.
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("cannot create a temporary folder in " + base);
    path_ = templ + "/";
}

TempFolder::~TempFolder() {
    removeTree(path_);
}

std::string TempFolder::sub(const std::string& name, bool create) const {
    std::string p = path_ + name;
    if (create)
        engine::Files::makeFolders(p, 0700);
    if (!p.empty() && p.back() != '/')
        p += '/';
    return p;
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::string full = path_ + name;
    // path_ contains a '/', so rfind finds one; for "a/b.txt" the folders down to "a" are made.
    size_t slash = full.rfind('/');
    engine::Files::makeFolders(full.substr(0, slash), 0700);
    std::FILE* f = std::fopen(full.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + full);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return full;
}

// FTW_DEPTH visits the contents before their folder, so the folder is empty when remove() reaches
// it. FTW_PHYS removes a symbolic link itself instead of following it out of the tree.
void TempFolder::removeTree(const std::string& path) {
    if (path.empty())
        return;
    ::nftw(
        path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

}  // namespace testkit
