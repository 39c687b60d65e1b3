/*
 * Two static helpers that work inside GuardText: an in-place descending sort, and a lookup that
 * tries the object itself before searching below it.
 */
#include "shell/com01.h"

#include <utility>

#include "state/guard.h"

void Com01::BsortDesc(std::vector<int>& array) {
    GuardText("Com01::BsortDesc Error=", [&] {
        // Pass i brings the largest remaining value to place i: {2, 5, 3} becomes {5, 2, 3}, then
        // {5, 3, 2}.
        for (std::size_t i = 0; i < array.size(); ++i)
            for (std::size_t j = i + 1; j < array.size(); ++j)
                if (array[i] < array[j]) std::swap(array[i], array[j]);
    });
}

engine::GameObject* Com01::GetChildObj(engine::GameObject* source, const std::string& strName) {
    engine::GameObject* found = nullptr;
    GuardText("Com01::GetChildObj=", [&] {
        if (source == nullptr) return;
        found = source->Name() == strName ? source : source->FindChild(strName);
    });
    return found;
}
