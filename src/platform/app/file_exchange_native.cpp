#include "platform/app/file_exchange.h"

namespace app {

bool CanExchangeFiles() {
    return false;
}

void OfferDownload(const std::string& /*name*/, const std::string& /*text*/) {}

void PickFile(std::size_t /*maxBytes*/, Picked /*picked*/) {}

}  // namespace app
