// What time away from the game is worth: free units, slot waits run down and offline money.
// The start of a game credits the time since the saves; a return credits the time since the pause.
#pragma once

#include "state/cls_data.h"

namespace closed_time {

// One free unit per whole wait, at most up to the capacity; a pool that fills restarts its wait.
// A span or a wait of 0 or less credits nothing.
void CreditWaitingUnits(ClsData::PlayWaitNemoStru& pool, double seconds);

// The running waits of the reward slots 1, 2, 3 and 6 run down, never below 0; the others
// (double speed and auto play left) run only while the game runs.
void CreditSlotWaits(ClsData::PlayAdStru& slots, double seconds);

// Money per whole minute away, for more than 10 minutes and at most 600 counted. True when money
// is due: G_OffLineTotAmt then holds it, and the caller pays it through the offline popup.
bool CreditOfflineMoney(double seconds);

}  // namespace closed_time
