#include "progression/closed_time_credit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace closed_time {

void CreditWaitingUnits(ClsData::PlayWaitNemoStru& pool, double seconds) {
    if (!(seconds > 0) || !(pool.G_WaitTime > 0)) return;
    // In doubles, so that a huge absence cannot overflow the count.
    const double due = std::trunc(seconds / static_cast<double>(pool.G_WaitTime));
    if (!(due >= 1)) return;
    const auto room =
        static_cast<double>(static_cast<std::int64_t>(pool.G_NemoWaitTotCount) - pool.G_NemoWaitCount);
    if (due < room) {
        pool.G_NemoWaitCount += static_cast<int>(due);
    } else {
        pool.G_NemoWaitCount = pool.G_NemoWaitTotCount;
        pool.G_WaitTimeRest = pool.G_WaitTime;
    }
}

void CreditSlotWaits(ClsData::PlayAdStru& slots, double seconds) {
    // A clock set back is no time away: waits would grow past their length (for ages, after a visit
    // to a far-off year).
    if (!(seconds > 0)) return;
    const auto lapsed = static_cast<float>(seconds);
    for (float* rest : {&slots.G_AD01WaitTimeRest, &slots.G_AD02WaitTimeRest, &slots.G_AD03WaitTimeRest,
                        &slots.G_AD06WaitTimeRest}) {
        if (!(*rest > 0)) continue;
        *rest -= lapsed;
        if (*rest < 0) *rest = 0;
    }
}

bool CreditOfflineMoney(double seconds) {
    constexpr double kFreeMinutes = 10;
    constexpr double kMaxPaidMinutes = 600;
    const double minutes = seconds / 60.0;
    if (!(minutes > kFreeMinutes) || !(ClsData::PlayGameInfo2.G_OfflineAmt > 0)) return false;
    const auto paid = static_cast<int>(std::min(minutes, kMaxPaidMinutes));
    ClsData::G_OffLineTotAmt = ClsData::PlayGameInfo2.G_OfflineAmt * paid;
    return true;
}

}  // namespace closed_time
