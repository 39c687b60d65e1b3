// Memory for routine frames and routine states, kept for reuse: a battle starts routines all the
// time (every hit shows a damage number with two), and the heap would be most of what that costs.
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

struct RoutineState;

namespace frame_pool {

// Blocks are kept per thread, by size in steps of 64 bytes; larger ones go to the heap and back.
void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes);

template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    explicit(false) Allocator(const Allocator<U>& /*other*/) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) { Give(block, n * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace frame_pool

std::shared_ptr<RoutineState> NewRoutineState();

}  // namespace engine
