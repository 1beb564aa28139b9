// Giving back the pages a library's loading touched: only libraries loaded since the list was taken,
// only their read-only segments, and the code and the relocated tables still work afterwards.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/LoadedLibraries.h"

namespace {

using engine::LoadedLibraries;

// The resident kilobytes of the mappings of `path` without write access, and of those with it.
struct Resident {
    long readOnly = 0, writable = 0;
};
Resident residentOf(const std::string& path) {
    std::ifstream smaps("/proc/self/smaps");
    Resident r;
    bool mine = false, writable = false;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream in(line);
        std::string range, perms, offset, device, inode, file;
        if (line.find('-') < line.find(' ') && (in >> range >> perms >> offset >> device >> inode)) {
            in >> file;
            mine = file == path;
            writable = perms.size() > 1 && perms[1] == 'w';
            continue;
        }
        long kb = 0;
        if (mine && std::sscanf(line.c_str(), "Rss: %ld kB", &kb) == 1)
            (writable ? r.writable : r.readOnly) += kb;
    }
    return r;
}

TEST(LoadedLibrariesTest, OnlyWhatWasLoadedSinceTheListIsNamed) {
    const std::vector<LoadedLibraries::Library> before = {{"/lib/a.so", 0x1000}, {"/lib/b.so", 0x9000}};
    struct Case {
        const char* what;
        std::vector<LoadedLibraries::Library> after, added;
    };
    const Case cases[] = {
        {"nothing new", before, {}},
        {"one more", {before[0], {"/lib/c.so", 0x5000}, before[1]}, {{"/lib/c.so", 0x5000}}},
        {"the same file loaded again elsewhere", {before[0], {"/lib/b.so", 0x7000}}, {{"/lib/b.so", 0x7000}}},
        {"one gone", {before[1]}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadedLibraries::added(before, c.after), c.added);
    }
    // The process's own list holds the program's libraries, each once.
    const auto now = LoadedLibraries::now();
    EXPECT_GT(now.size(), 3u);
    EXPECT_TRUE(LoadedLibraries::added(now, LoadedLibraries::now()).empty());
}

TEST(LoadedLibrariesTest, ALibraryRunsAndItsTablesHoldAfterItsReadOnlyPagesAreGivenBack) {
    const std::string file = COINWICK_TEST_LOADABLE;
    const auto before = LoadedLibraries::now();
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto sum = reinterpret_cast<unsigned (*)()>(dlsym(handle, "coinwick_loadable_sum"));
    auto name = reinterpret_cast<const char* (*)(int)>(dlsym(handle, "coinwick_loadable_name"));
    ASSERT_TRUE(sum && name);
    ASSERT_EQ(sum(), 13u);  // every page of its constants read

    const auto added = LoadedLibraries::added(before, LoadedLibraries::now());
    ASSERT_EQ(added.size(), 1u);
    const std::string path = added[0].path;
    EXPECT_EQ(std::filesystem::canonical(path), std::filesystem::canonical(file));

    const Resident loaded = residentOf(path);
    ASSERT_GE(loaded.readOnly, 256) << "the table's pages are mapped";
    EXPECT_GE(LoadedLibraries::releaseReadOnlyPages(added), size_t(256 * 1024));
    const Resident released = residentOf(path);
    EXPECT_LT(released.readOnly, loaded.readOnly / 2);
    EXPECT_EQ(released.writable, loaded.writable) << "relocated data is left as it is";

    // The code and constants map again as they are used, and what the loader relocated still points
    // where it did.
    EXPECT_EQ(sum(), 13u);
    for (int i : {0, 700, 2047}) EXPECT_STREQ(name(i), "giving") << i;
    EXPECT_EQ(name(2048), nullptr);
    // Nothing loaded before is touched: an empty list gives back nothing.
    EXPECT_EQ(LoadedLibraries::releaseReadOnlyPages({}), 0u);
    dlclose(handle);
}

}  // namespace
