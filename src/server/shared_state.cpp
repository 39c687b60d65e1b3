/*
 * Gives a single process its SharedState from three members that live as long as it does; the
 * inherited Prepare and Check do nothing here.
 */
#include "server/shared_state.h"

namespace server {
namespace {

class Local final : public SharedState {
  public:
    explicit Local(Storage& storage) : devices_(storage) {}
    LimitStore& Limits() override { return limits_; }
    DeviceDirectory& Devices() override { return devices_; }
    RankIndex& Ranks() override { return ranks_; }

  private:
    LocalLimits limits_;
    CachedDevices devices_;
    DatabaseRanks ranks_;
};

}  // namespace

std::unique_ptr<SharedState> LocalState(Storage& storage) {
    return std::make_unique<Local>(storage);
}

}  // namespace server
