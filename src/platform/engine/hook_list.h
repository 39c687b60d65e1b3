// The behaviours that take one hook, in the order they were made, so a frame reaches them without
// walking the tree.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"

namespace engine {

class HookList {
  public:
    // Taken into the passes that begin after this one.
    void Add(Behaviour& behaviour);
    // Skipped from now on, also by a pass under way.
    void Remove(Behaviour& behaviour);

    // Calls `call` for each behaviour that was listed when the pass began and is still listed.
    template <class Call>
    void ForEach(Call&& call) {
        Settle();
        ++passes_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Behaviour* b = entries_[i].behaviour) call(*b);
        --passes_;
        Settle();
    }

  private:
    struct Entry {
        std::uint64_t order;
        Behaviour* behaviour;  // null once removed during a pass
    };
    static bool Before(const Entry& a, const Entry& b) { return a.order < b.order; }
    // Drops the removed and files the added, once no pass runs; most frames have neither.
    void Settle() {
        if (passes_ == 0 && (holes_ || !added_.empty())) Merge();
    }
    void Merge();

    std::vector<Entry> entries_;  // by order
    std::vector<Entry> added_;
    int passes_ = 0;
    bool holes_ = false;
};

}  // namespace engine
