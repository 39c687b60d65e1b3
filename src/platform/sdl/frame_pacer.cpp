/*
 * Time is owed in units where one counter step weighs 60 and a frame costs countsPerSecond_, so
 * remainders carry over exactly.
 */
#include "platform/sdl/frame_pacer.h"

namespace sdl {

int FramePacer::Advance(std::uint64_t elapsedCounts) {
    owed_ += elapsedCounts * kFramesPerSecond;
    if (owed_ >= kMaxBacklogFrames * countsPerSecond_) {
        // Owing 45.5 frames skips 44, runs 1 and keeps the half.
        const std::uint64_t skip = owed_ / countsPerSecond_ - 1;
        dropped_ += skip;
        owed_ -= skip * countsPerSecond_;
    }
    std::uint64_t frames = owed_ / countsPerSecond_;
    if (frames > kMaxFramesPerStep) frames = kMaxFramesPerStep;
    owed_ -= frames * countsPerSecond_;
    return static_cast<int>(frames);
}

std::uint64_t FramePacer::CountsUntilNextFrame() const {
    const std::uint64_t missing = owed_ >= countsPerSecond_ ? 0 : countsPerSecond_ - owed_;
    // Rounded up, so the wait does not end before the frame is due.
    return (missing + kFramesPerSecond - 1) / kFramesPerSecond;
}

}  // namespace sdl
