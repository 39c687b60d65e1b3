/*
 * Pairs the slot list with the panel's rows and passes panel-wide calls on to them. The pairing is
 * by position alone: row i, in order of registration, gets entry i, so rows must register in list
 * order and before these calls.
 */
#include "progression/cls_ad_cteate.h"

#include <algorithm>
#include <stdexcept>

#include "progression/cls_ad.h"
#include "state/guard.h"

std::vector<ClsAdCteate::struAdList> ClsAdCteate::DefaultList() {
    return {
        {0, 1, BigInteger(1), 0, BigInteger(9)},     {1, 1, BigInteger(100000), 0, BigInteger(99)},
        {2, 1, BigInteger(100), 0, BigInteger(999)}, {3, 1, BigInteger(100), 0, BigInteger(9999)},
        {4, 1, BigInteger(1), 0, BigInteger(99999)},
    };
}

void ClsAdCteate::AddAdToList(ClsAd* script) {
    LstAdScript.push_back(script);
}

template <class Each>
void ClsAdCteate::ForRows(const char* operation, std::size_t first, std::size_t last, Each each) {
    GuardTextAtLevel(3, std::string("ClsAdCteate::") + operation + " Error=", [&] {
        // The size check lets callers pass LstAdScript.size() as an inclusive end: with 5 rows, 1
        // to 5 runs over 1 to 4. Without rows nothing happens.
        for (std::size_t i = first; i <= last && i < LstAdScript.size(); ++i)
            each(*LstAdScript[i], static_cast<int>(i));
    });
}

void ClsAdCteate::SetAd() {
    ForRows("SetAd", 1, LstAdScript.size(), [](ClsAd& row, int i) { row.SetAd(i); });
}

void ClsAdCteate::SetAd00() {
    ForRows("SetAd", 0, 0, [this](ClsAd& row, int) {
        row.Object().SetActive(false);
        if (m_grid != nullptr) m_grid->ScrollBy(0);
    });
}

void ClsAdCteate::SetAd123() {
    ForRows("SetAd123", 1, 3, [](ClsAd& row, int i) { row.SetAd(i); });
}

void ClsAdCteate::SetStartIE() {
    ForRows("SetStartIE", 1, LstAdScript.size(), [](ClsAd& row, int) { row.StartCheckBtn(); });
}
