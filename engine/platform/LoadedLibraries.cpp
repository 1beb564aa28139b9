/*
 * Walks the dynamic loader's list of objects, either to take a snapshot of it or to hand read-only
 * pages back to the kernel. A caller can take one snapshot with now() before loading something and
 * one after, get the difference from added() and pass it to releaseReadOnlyPages(). That last step
 * walks the live list again and matches entries by path and base, so a library unloaded in the
 * meantime is not found and not touched.
 */
#include "engine/platform/LoadedLibraries.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace engine {
namespace {

// Carries state through the void* of the dl_iterate_phdr callbacks. now() sets only `found`,
// releaseReadOnlyPages() only `wanted`; the other pointer stays null, so a callback must use just
// the one its caller set.
struct Walk {
    const std::vector<LoadedLibraries::Library>* wanted = nullptr;
    std::vector<LoadedLibraries::Library>* found = nullptr;
    size_t released = 0;
};

bool wanted(const Walk& walk, const dl_phdr_info* info) {
    // Built exactly as now() builds its entries, a null name becoming "", or the comparison would
    // miss.
    const LoadedLibraries::Library self{info->dlpi_name ? info->dlpi_name : "", uintptr_t(info->dlpi_addr)};
    return std::find(walk.wanted->begin(), walk.wanted->end(), self) != walk.wanted->end();
}

// Whether the loader wrote relocations into the object's code (then a read-only page may hold them).
bool hasTextRelocations(const dl_phdr_info* info) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_DYNAMIC)
            continue;
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + ph.p_vaddr); d->d_tag != DT_NULL;
             ++d) {
            // The mark comes in two forms, a tag of its own or a bit in DT_FLAGS. Pages dropped
            // from such an object would come back from the file without the loader's changes.
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL)))
                return true;
        }
    }
    return false;
}

size_t releaseSegments(const dl_phdr_info* info) {
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    size_t released = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        // Writable segments are left out because MADV_DONTNEED throws away private changes to a
        // file mapping.
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || ph.p_memsz == 0)
            continue;
        // Only pages wholly inside the segment: a page it shares with a writable neighbour stays.
        const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        // Start rounds up, end rounds down. With 4096-byte pages, a segment at 0x1100 of size
        // 0x3000 gives 0x2000 to 0x4000, so 8192 bytes.
        const uintptr_t from = (start + page - 1) / page * page;
        const uintptr_t to = (start + ph.p_memsz) / page * page;
        // A segment smaller than a page can give `to` below `from`; testing that first keeps the
        // unsigned subtraction from wrapping.
        if (to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0)
            released += to - from;
    }
    return released;
}

}  // namespace

std::vector<LoadedLibraries::Library> LoadedLibraries::now() {
    std::vector<Library> found;
    Walk walk;
    walk.found = &found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            static_cast<Walk*>(data)->found->push_back(
                Library{info->dlpi_name ? info->dlpi_name : "", uintptr_t(info->dlpi_addr)});
            // A nonzero result would end the walk early.
            return 0;
        },
        &walk);
    return found;
}

std::vector<LoadedLibraries::Library> LoadedLibraries::added(const std::vector<Library>& before,
                                                             const std::vector<Library>& after) {
    std::vector<Library> out;
    // Keeps the order of `after`. The same path at a different base counts as added.
    for (const auto& library : after)
        if (std::find(before.begin(), before.end(), library) == before.end())
            out.push_back(library);
    return out;
}

size_t LoadedLibraries::releaseReadOnlyPages(const std::vector<Library>& libraries) {
    Walk walk;
    walk.wanted = &libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& w = *static_cast<Walk*>(data);
            // The program itself (no name) is never one of them.
            if (info->dlpi_name && *info->dlpi_name && wanted(w, info) && !hasTextRelocations(info))
                w.released += releaseSegments(info);
            return 0;
        },
        &walk);
    return walk.released;
}

}  // namespace engine
