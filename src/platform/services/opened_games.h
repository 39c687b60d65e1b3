// The saved games a games service has open: one snapshot per name, each open told apart by a
// handle, so that a read or commit made on an older open of the same name is refused.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/services/games_service.h"

namespace services {

// `Held` is what a service keeps of an open besides its revision and strategy.
template <class Held>
class OpenedGames {
  public:
    struct Open {
        std::uint64_t handle = 0;
        std::int64_t revision = 0;
        ConflictStrategy strategy = ConflictStrategy::UseLongestPlaytime;
        Held held{};
    };

    // Opening a name again forgets its older snapshot; returns the new open's handle.
    std::uint64_t Add(const std::string& name, std::int64_t revision, ConflictStrategy strategy,
                      Held held = {}) {
        const std::uint64_t handle = next_++;
        open_[name] = {handle, revision, strategy, std::move(held)};
        return handle;
    }
    // The open `opened` came from, or nullptr when it is closed or older.
    const Open* Find(const SavedGameMetadata& opened) const {
        const auto found = open_.find(opened.name);
        return found != open_.end() && found->second.handle == opened.handle ? &found->second : nullptr;
    }
    // A commit closes the snapshot it was made on, not a newer open of the name.
    void Close(const std::string& name, std::uint64_t handle) {
        if (const auto found = open_.find(name); found != open_.end() && found->second.handle == handle)
            open_.erase(found);
    }
    void Clear() { open_.clear(); }
    static Outcome NotOpen(const SavedGameMetadata& opened) {
        return {Status::BadInputError, "saved game '" + opened.name + "' is not open"};
    }

  private:
    std::map<std::string, Open> open_;
    std::uint64_t next_ = 1;
};

}  // namespace services
