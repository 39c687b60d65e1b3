/*
 * Keeps behaviours sorted by order while passes walk them: additions wait in `added_`, removals
 * during a pass leave holes, and Merge settles both between passes.
 */
#include "platform/engine/hook_list.h"

namespace engine {

void HookList::Add(Behaviour& behaviour) {
    added_.push_back({behaviour.Order(), &behaviour});
}

void HookList::Remove(Behaviour& behaviour) {
    // One still waiting in `added_` is in no pass yet, so it can be erased even while one runs.
    if (auto it = std::find_if(added_.begin(), added_.end(),
                               [&](const Entry& e) { return e.behaviour == &behaviour; });
        it != added_.end()) {
        added_.erase(it);
        return;
    }
    const Entry key{behaviour.Order(), &behaviour};
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, Before);
    if (it == entries_.end() || it->behaviour != &behaviour) return;
    // Erasing here would shift entries under ForEach's index: dropping entry 2 during its own call
    // would skip entry 3.
    if (passes_ > 0) {
        it->behaviour = nullptr;
        holes_ = true;
    } else {
        entries_.erase(it);
    }
}

void HookList::Merge() {
    if (holes_) {
        std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
        holes_ = false;
    }
    // One at a time into place: no buffer, so a steady frame allocates nothing.
    for (const Entry& e : added_)
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e, Before), e);
    added_.clear();
}

}  // namespace engine
