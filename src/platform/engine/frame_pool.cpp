/*
 * Rounds each request up to a multiple of 64 bytes and serves it from the thread's list of freed
 * blocks of that size, or from the heap when the list is empty. Give needs the same byte count as
 * Take, because a block does not record its size.
 */
#include "platform/engine/frame_pool.h"

#include <array>
#include <new>

#include "platform/engine/routine.h"

namespace engine {

namespace frame_pool {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;

// A free block holds the link to the next one of its size.
struct FreeBlock {
    FreeBlock* next;
};

thread_local std::array<FreeBlock*, kClasses> freeBlocks{};

std::size_t ClassOf(std::size_t bytes) {
    // 64 bytes are class 1 and 65 bytes class 2; classes up to 63, or 4032 bytes, are pooled.
    return (bytes + kStep - 1) / kStep;
}

}  // namespace

void* Take(std::size_t bytes) {
    const std::size_t size = ClassOf(bytes);
    if (size >= kClasses) return ::operator new(bytes);
    if (FreeBlock* block = freeBlocks[size]) {
        freeBlocks[size] = block->next;
        return block;
    }
    // The whole class size, since the block may later serve a larger request of the same class.
    return ::operator new(size* kStep);
}

void Give(void* block, std::size_t bytes) {
    const std::size_t size = ClassOf(bytes);
    if (size >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeBlocks[size];
    freeBlocks[size] = freed;
}

}  // namespace frame_pool

std::shared_ptr<RoutineState> NewRoutineState() {
    return std::allocate_shared<RoutineState>(frame_pool::Allocator<RoutineState>{});
}

}  // namespace engine
