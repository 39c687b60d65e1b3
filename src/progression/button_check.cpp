/*
 * Repeats a row's refresh in an endless routine, refreshing before each wait; a restart stops the
 * earlier routine first.
 */
#include "progression/button_check.h"

#include <utility>

#include "state/cls_data.h"

void ButtonCheck::Start(engine::Behaviour& row, std::function<void()> refresh) {
    row.StopRoutine(running_);
    running_ = row.StartRoutine(IECheckBtn(std::move(refresh)), "IECheckBtn");
}

engine::Routine ButtonCheck::IECheckBtn(std::function<void()> refresh) {
    for (;;) {
        refresh();
        // G_SpeedDelay is read anew on each pass, so a changed value counts from the next wait.
        co_await engine::WaitSeconds(ClsData::G_SpeedDelay);
    }
}
