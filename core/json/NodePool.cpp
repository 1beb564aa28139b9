#include "core/json/NodePool.h"

#include <sanitizer/asan_interface.h>

#include <mutex>
#include <vector>

namespace json {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = NodePool::kMaxSize / kGranule;
constexpr size_t kSlabBytes = 64 * 1024;
// A thread hands its own frees of a size over to the shared lists once they reach this many bytes.
constexpr size_t kLocalLimitBytes = 64 * 1024;

constexpr size_t blockSizeOf(size_t c) {
    return (c + 1) * kGranule;
}

// How many blocks of each size reach kLocalLimitBytes: looked up, since a division on every free
// costs as much as the rest of the free.
struct LocalLimits {
    size_t blocks[kClasses] = {};
    constexpr LocalLimits() {
        for (size_t c = 0; c < kClasses; ++c) blocks[c] = kLocalLimitBytes / blockSizeOf(c);
    }
};
constexpr LocalLimits kLocalLimits;

struct FreeBlock {
    FreeBlock* next;
};

// Free blocks are poisoned for AddressSanitizer, so a use after free of a pooled node is still
// reported; the pool itself unpoisons the link word around each touch.
FreeBlock* nextOf(FreeBlock* block) {
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
    FreeBlock* next = block->next;
    ASAN_POISON_MEMORY_REGION(block, sizeof(FreeBlock));
    return next;
}

void setNext(FreeBlock* block, FreeBlock* next) {
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
    block->next = next;
    ASAN_POISON_MEMORY_REGION(block, sizeof(FreeBlock));
}

struct FreeList {
    FreeBlock* head = nullptr;
    size_t count = 0;

    void push(FreeBlock* block) {
        setNext(block, head);
        head = block;
        ++count;
    }
    FreeBlock* pop() {
        FreeBlock* block = head;
        head = nextOf(block);
        --count;
        // The next pop reads the new head's link: a tree is built from blocks that a freed tree
        // left cold, so fetch it now rather than stall then.
        __builtin_prefetch(head);
        return block;
    }
};

// Free blocks change hands between threads in whole lists (batches), never block by block, so a
// hand-over costs the same for ten blocks or ten thousand.
struct Shared {
    std::mutex mutex;
    std::vector<FreeList> batches[kClasses];
    std::vector<void*> slabs;  // every slab ever made, so that leak checkers see them reachable
};

Shared& shared() {
    static Shared* instance = new Shared;  // never destroyed: threads may free nodes during exit
    return *instance;
}

// Hands a list over as one batch; called with the shared lock held. Should the batch list itself
// fail to grow, the blocks stay where they are, still usable.
void handOverLocked(Shared& s, size_t c, FreeList& list) noexcept {
    if (!list.head)
        return;
    try {
        s.batches[c].push_back(list);
        list = FreeList();
    } catch (...) {
    }
}

// A thread allocates from `freed` (its own recent frees, likely still in cache) and then from
// `taken` (a batch from the shared lists or a new slab). Its frees go to `freed`, which is handed
// over whole once it holds kLocalLimitBytes, so a thread that frees trees other threads built (a
// worker's answer freed on the engine thread) does not hoard them, and allocating and freeing
// around that mark takes the lock once per batch at most.
struct Local {
    FreeList freed[kClasses];
    FreeList taken[kClasses];
    ~Local();
};

thread_local Local t_local;
thread_local bool t_localGone = false;

Local::~Local() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (size_t c = 0; c < kClasses; ++c) {
        handOverLocked(s, c, freed[c]);
        handOverLocked(s, c, taken[c]);
    }
    t_localGone = true;
}

size_t classOf(size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

// Fills the empty `list` with a shared batch, or else with a new slab; called with the shared lock held.
void refillLocked(Shared& s, size_t c, FreeList& list) {
    std::vector<FreeList>& batches = s.batches[c];
    if (!batches.empty()) {
        list = batches.back();
        batches.pop_back();
        return;
    }
    const size_t blockSize = blockSizeOf(c);
    s.slabs.reserve(s.slabs.size() + 1);  // so that a new slab is always recorded
    char* slab = static_cast<char*>(::operator new(kSlabBytes));
    s.slabs.push_back(slab);
    ASAN_POISON_MEMORY_REGION(slab, kSlabBytes);
    for (size_t at = kSlabBytes / blockSize * blockSize; at >= blockSize; at -= blockSize) {
        list.push(reinterpret_cast<FreeBlock*>(slab + at - blockSize));
    }
}

// The slow paths are kept out of the common ones, so that taking or returning a block of the
// thread's own lists stays a few instructions with nothing to save.
[[gnu::noinline]] FreeBlock* allocateSlow(size_t c) {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (t_localGone) {
        // A thread-local destructor builds nodes after this thread's lists are gone.
        FreeList one;
        refillLocked(s, c, one);
        FreeBlock* block = one.pop();
        handOverLocked(s, c, one);
        return block;
    }
    FreeList& taken = t_local.taken[c];
    refillLocked(s, c, taken);
    return taken.pop();
}

[[gnu::noinline]] void releaseSlow(size_t c, FreeBlock* block) noexcept {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (t_localGone) {
        FreeList one;
        one.push(block);
        handOverLocked(s, c, one);
    } else {
        handOverLocked(s, c, t_local.freed[c]);
    }
}

}  // namespace

void* NodePool::Allocate(size_t size) {
    if (size > kMaxSize)
        return ::operator new(size);
    const size_t c = classOf(size);
    FreeBlock* block;
    if (t_localGone) {
        block = allocateSlow(c);
    } else if (FreeList& freed = t_local.freed[c]; freed.head) {
        block = freed.pop();
    } else if (FreeList& taken = t_local.taken[c]; taken.head) {
        block = taken.pop();
    } else {
        block = allocateSlow(c);
    }
    ASAN_UNPOISON_MEMORY_REGION(block, blockSizeOf(c));
    return block;
}

void NodePool::Release(void* block, size_t size) noexcept {
    if (!block)
        return;
    if (size > kMaxSize) {
        ::operator delete(block);
        return;
    }
    const size_t c = classOf(size);
    ASAN_POISON_MEMORY_REGION(block, blockSizeOf(c));
    FreeBlock* free = static_cast<FreeBlock*>(block);
    if (t_localGone) {
        releaseSlow(c, free);
        return;
    }
    FreeList& freed = t_local.freed[c];
    freed.push(free);
    if (freed.count >= kLocalLimits.blocks[c])
        releaseSlow(c, free);
}

size_t NodePool::ReservedBytes() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.slabs.size() * kSlabBytes;
}

}  // namespace json
