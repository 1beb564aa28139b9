#pragma once
#include <cstddef>
#include <new>

namespace json {

// Fixed-size blocks for the small nodes of document trees: element holders, object members and
// array storage. A tree has one node per value, so taking them from per-thread free lists instead
// of the general heap makes reading and freeing a document several times faster.
//
// Each thread keeps its own free lists; a thread that ends hands its free blocks to a shared list
// that other threads draw from. The memory (in 64 KiB slabs) is kept for reuse and never returned
// to the system, so a block stays valid whichever thread frees it. Larger requests go to the heap.
class NodePool {
  public:
    static constexpr size_t kMaxSize = 512;

    static void* Allocate(size_t size);
    static void Release(void* block, size_t size) noexcept;

    // The bytes held in slabs, in use or free.
    static size_t ReservedBytes();
};

// A standard allocator over NodePool, for the containers of Object and Array.
template <typename T>
class NodeAllocator {
  public:
    using value_type = T;
    static_assert(alignof(T) <= 16, "pool blocks are 16-byte aligned");

    NodeAllocator() noexcept = default;
    template <typename U>
    NodeAllocator(const NodeAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n > NodePool::kMaxSize / sizeof(T))
            return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(NodePool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n > NodePool::kMaxSize / sizeof(T)) {
            ::operator delete(p);
        } else {
            NodePool::Release(p, n * sizeof(T));
        }
    }

    template <typename U>
    bool operator==(const NodeAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace json
