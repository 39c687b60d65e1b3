// The window's frame-time log: one line per picture shown, with what it took and, for a picture
// that came late, the part that ran long.
#pragma once

#include <fstream>
#include <string>

#include "app/frame_times.h"
#include "platform/sdl/window.h"

class FrameLog {
  public:
    static constexpr double kLateMs = 1000.0 / 30;

    // Throws std::runtime_error when the file cannot be written.
    explicit FrameLog(const std::string& path);
    void Add(const sdl::FrameCost& cost);
    // The percentiles of the time between pictures, and the pictures later than kLateMs.
    void Summary(std::ostream& out);

    // "run" (the game's frames), "list", "paint" or "present": the longest part of a picture.
    static const char* LongestPart(const sdl::FrameCost& cost);

  private:
    std::ofstream file_;
    FrameTimes intervals_;
    std::size_t late_ = 0;
};
