#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The shared objects the dynamic loader has mapped into the process, and a way to give back the
// pages that loading a set of them touched. Loading a large library (with the dozens it needs)
// reads and relocates pages of each one, its constructors run, and the kernel maps pages around
// every one read: megabytes of code and constants that stay counted in the process's resident
// memory although most are never run again. Pages of segments that are never written can be let
// go at no risk: whatever runs later maps them again from the file, which is still cached.
class LoadedLibraries {
  public:
    struct Library {
        std::string path;
        uintptr_t base = 0;
        bool operator==(const Library& other) const { return base == other.base && path == other.path; }
    };
    // Every object now loaded (the program, the loader, each library), in the loader's order.
    static std::vector<Library> now();
    // The libraries in `after` that are not in `before`.
    static std::vector<Library> added(const std::vector<Library>& before, const std::vector<Library>& after);
    // Tells the kernel that the mapped pages of the read-only segments (code, constants, symbol tables)
    // of these libraries are not needed now; their writable segments (relocated data) are left as they
    // are, and a library whose code the loader had to write into (text relocations) is skipped whole.
    // The bytes of address range given back.
    static size_t releaseReadOnlyPages(const std::vector<Library>& libraries);
};

}  // namespace engine
