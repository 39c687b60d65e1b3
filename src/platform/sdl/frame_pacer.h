// Turns wall time into whole 60 Hz logical frames: time is counted exactly, so no rate of
// drawing, faster or slower than the frames, makes the game drift from the wall clock.
#pragma once

#include <cstdint>

namespace sdl {

class FramePacer {
  public:
    static constexpr std::uint64_t kFramesPerSecond = 60;
    static constexpr std::uint64_t kMaxFramesPerStep = 5;   // catch up a few frames per draw
    static constexpr std::uint64_t kMaxBacklogFrames = 30;  // more than this owed is a stall, dropped

    explicit FramePacer(std::uint64_t countsPerSecond) : countsPerSecond_(countsPerSecond) {}

    // Adds wall time in counter units; the number of frames to run now.
    int Advance(std::uint64_t elapsedCounts);
    // Forgets time owed, after a pause.
    void Reset() { owed_ = 0; }
    // Counter units until the next frame falls due.
    std::uint64_t CountsUntilNextFrame() const;
    // Frames skipped after stalls; the caller moves its clocks by them so they keep up with the wall.
    std::uint64_t TakeDropped() {
        const std::uint64_t dropped = dropped_;
        dropped_ = 0;
        return dropped;
    }

  private:
    std::uint64_t countsPerSecond_;
    std::uint64_t owed_ = 0;  // counter units × 60 not yet turned into frames
    std::uint64_t dropped_ = 0;
};

}  // namespace sdl
