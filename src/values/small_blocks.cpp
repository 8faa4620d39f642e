#include "values/small_blocks.h"

#include <cstdlib>
#include <new>

static_assert(sizeof(void*) <= SmallBlockPool::kGrain, "a free block must hold its link");

void* SmallBlockPool::Carve(size_t sizeClass) {
    const size_t bytes = BlockBytes(sizeClass);
    if (static_cast<size_t>(limit_ - cursor_) < bytes) {
        // The few bytes left at the end of the old slab are not worth a list of their own.
        void* memory = std::malloc(kSlabBytes);
        if (!memory) throw std::bad_alloc();
        Slab* slab = static_cast<Slab*>(memory);
        slab->previous = slabs_;
        slabs_ = slab;
        cursor_ = static_cast<char*>(memory) + kGrain;
        limit_ = static_cast<char*>(memory) + kSlabBytes;
    }
    void* block = cursor_;
    cursor_ += bytes;
    return block;
}

void SmallBlockPool::ReleaseSlabs() noexcept {
    while (slabs_) {
        Slab* previous = slabs_->previous;
        std::free(slabs_);
        slabs_ = previous;
    }
    for (FreeBlock*& list : free_) list = nullptr;
    cursor_ = limit_ = nullptr;
}
