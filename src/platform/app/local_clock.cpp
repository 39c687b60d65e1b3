/*
 * The time is a start point plus the engine's real time since then plus the ticks passed by hand,
 * all in static state, so it moves only as frames run or someone advances it.
 */
#include "platform/app/local_clock.h"

#include <cmath>
#include <ctime>

#include "platform/engine/ticks.h"

namespace app {

std::int64_t LocalClock::ElapsedTicks() {
    return engine::RealTime::Run() - framesAtStart_ + passedTicks_;
}

std::int64_t LocalClock::NowSeconds() {
    // Whole seconds only: at 6000 ticks a second, a start of 100 and 9000 elapsed ticks give 101
    // here and 609000 in NowTicks.
    return startSeconds_ + ElapsedTicks() / engine::kTicksPerSecond;
}

std::int64_t LocalClock::NowTicks() {
    return startSeconds_ * engine::kTicksPerSecond + ElapsedTicks();
}

void LocalClock::SetStart(std::int64_t localSeconds) {
    startSeconds_ = localSeconds;
    // A new start also drops the time counted so far, or it would be added twice.
    framesAtStart_ = engine::RealTime::Run();
    passedTicks_ = 0;
}

void LocalClock::StartFromSystemClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // timegm reads the broken-down local time as if it were UTC, which gives local civil seconds.
    SetStart(static_cast<std::int64_t>(timegm(&local)));
}

void LocalClock::AdvanceTicks(std::int64_t ticks) {
    passedTicks_ += ticks;
}

void LocalClock::AdvanceSeconds(double seconds) {
    passedTicks_ += engine::SecondsToTicks(seconds);
}

}  // namespace app
