// Fixed-size blocks for the short texts that make up most values: numbers, words, names.
// Taking and giving back a block is a few instructions on a free list per size, where the C
// library's allocator would search its bins and merge neighbours on every release.
#pragma once

#include <cstddef>
#include <cstdint>

class SmallBlockPool {
  public:
    static constexpr size_t kGrain = 16;  // block sizes are multiples of this, and so aligned
    static constexpr size_t kClassCount = 8;
    static constexpr size_t kLargestBlock = kGrain * kClassCount;
    static constexpr size_t kSlabBytes = 64 * 1024;

    constexpr SmallBlockPool() = default;

    // The size class whose blocks hold `bytes` (1..kLargestBlock), and a block size of a class.
    static constexpr size_t ClassOf(size_t bytes) { return (bytes - 1) / kGrain; }
    static constexpr size_t BlockBytes(size_t sizeClass) { return (sizeClass + 1) * kGrain; }

    // A block of BlockBytes(sizeClass) bytes; throws std::bad_alloc when memory is out.
    void* Take(size_t sizeClass) {
        FreeBlock* block = free_[sizeClass];
        if (!block) return Carve(sizeClass);
        free_[sizeClass] = block->next;
        return block;
    }
    // A block goes back on the free list of the class it was taken from.
    void Give(void* memory, size_t sizeClass) noexcept {
        FreeBlock* block = static_cast<FreeBlock*>(memory);
        block->next = free_[sizeClass];
        free_[sizeClass] = block;
    }

    // Returns every slab to the C library. Only for a pool whose blocks are all given back or
    // forgotten: the pool of the values is never emptied, since values in static storage may be
    // released after any destructor of ours has run.
    void ReleaseSlabs() noexcept;

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        Slab* previous;
    };
    // Cuts a new block from the current slab, starting a slab when it has too little left.
    void* Carve(size_t sizeClass);

    FreeBlock* free_[kClassCount] = {};
    char* cursor_ = nullptr;  // the unused rest of the newest slab
    char* limit_ = nullptr;
    Slab* slabs_ = nullptr;  // newest first, each slab's header at its start
};
