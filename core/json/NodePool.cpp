#include "core/json/NodePool.h"

#include <sanitizer/asan_interface.h>

#include <mutex>
#include <vector>

namespace json {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = NodePool::kMaxSize / kGranule;
constexpr size_t kSlabBytes = 64 * 1024;
// A thread keeps at most this many bytes of free blocks of a size; beyond it they go to the shared
// list, so a thread that frees trees other threads built (a worker's answer freed on the engine
// thread) does not hoard them. It takes shared blocks in batches of kRefillBytes.
constexpr size_t kLocalLimitBytes = 64 * 1024;
constexpr size_t kRefillBytes = 16 * 1024;

constexpr size_t blockSizeOf(size_t c) {
    return (c + 1) * kGranule;
}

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
    FreeBlock* tail = nullptr;
    size_t count = 0;

    void push(FreeBlock* block) {
        setNext(block, head);
        head = block;
        if (!tail)
            tail = block;
        ++count;
    }
    FreeBlock* pop() {
        FreeBlock* block = head;
        head = nextOf(block);
        if (!head)
            tail = nullptr;
        --count;
        return block;
    }
    // Moves all of `other` in front of this list.
    void take(FreeList& other) {
        if (!other.head)
            return;
        setNext(other.tail, head);
        head = other.head;
        if (!tail)
            tail = other.tail;
        count += other.count;
        other = FreeList();
    }
    // Moves up to n blocks from the front of `other` in front of this list.
    void takeSome(FreeList& other, size_t n) {
        if (!other.head || n == 0)
            return;
        FreeBlock* first = other.head;
        FreeBlock* last = first;
        size_t moved = 1;
        for (FreeBlock* next; moved < n && (next = nextOf(last)); ++moved) last = next;
        other.head = nextOf(last);
        if (!other.head)
            other.tail = nullptr;
        other.count -= moved;
        setNext(last, head);
        head = first;
        if (!tail)
            tail = last;
        count += moved;
    }
};

// The blocks of ended threads, and every slab ever made (so that leak checkers see them reachable).
struct Shared {
    std::mutex mutex;
    FreeList lists[kClasses];
    std::vector<void*> slabs;
};

Shared& shared() {
    static Shared* instance = new Shared;  // never destroyed: threads may free nodes during exit
    return *instance;
}

struct Local {
    FreeList lists[kClasses];
    ~Local();
};

thread_local Local t_local;
thread_local bool t_localGone = false;

Local::~Local() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (size_t c = 0; c < kClasses; ++c) s.lists[c].take(lists[c]);
    t_localGone = true;
}

size_t classOf(size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

// Fills `list` from the shared blocks, or else from a new slab; called with the shared lock held.
void refillLocked(Shared& s, size_t c, FreeList& list) {
    list.takeSome(s.lists[c], kRefillBytes / blockSizeOf(c));
    if (list.head)
        return;
    const size_t blockSize = blockSizeOf(c);
    char* slab = static_cast<char*>(::operator new(kSlabBytes));
    s.slabs.push_back(slab);
    ASAN_POISON_MEMORY_REGION(slab, kSlabBytes);
    for (size_t at = 0; at + blockSize <= kSlabBytes; at += blockSize) {
        list.push(reinterpret_cast<FreeBlock*>(slab + at));
    }
}

}  // namespace

void* NodePool::Allocate(size_t size) {
    if (size > kMaxSize)
        return ::operator new(size);
    const size_t c = classOf(size);
    FreeBlock* block;
    if (t_localGone) {
        Shared& s = shared();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.lists[c].head) {
            FreeList fresh;
            refillLocked(s, c, fresh);
            s.lists[c].take(fresh);
        }
        block = s.lists[c].pop();
    } else {
        FreeList& list = t_local.lists[c];
        if (!list.head) {
            Shared& s = shared();
            std::lock_guard<std::mutex> lock(s.mutex);
            refillLocked(s, c, list);
        }
        block = list.pop();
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
        Shared& s = shared();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.lists[c].push(free);
    } else {
        FreeList& list = t_local.lists[c];
        list.push(free);
        if (list.count > kLocalLimitBytes / blockSizeOf(c)) {
            Shared& s = shared();
            std::lock_guard<std::mutex> lock(s.mutex);
            s.lists[c].take(list);
        }
    }
}

size_t NodePool::ReservedBytes() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.slabs.size() * kSlabBytes;
}

}  // namespace json
