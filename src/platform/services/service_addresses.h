// Addresses the build fixes for the online services; a run may point the database elsewhere.
#pragma once

#include <string>

namespace services {

class ServiceAddresses {
  public:
    // The realtime database's root address; empty means no version check.
    static std::string DatabaseEndpoint();
    static void SetDatabaseEndpoint(std::string endpoint);
    // The store page that the update popup opens.
    static std::string StorePage();
};

}  // namespace services
