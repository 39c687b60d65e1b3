// Addresses the build fixes for the online services; a run may point the database elsewhere.
#pragma once

#include <string>

namespace services {

class ServiceAddresses {
  public:
    // The realtime database's root address; empty means no version check.
    static std::string DatabaseEndpoint();
    static void SetDatabaseEndpoint(std::string endpoint);
    // The shared games server's root address; empty means the local folder service.
    static std::string GamesServiceUrl();
    static void SetGamesServiceUrl(std::string url);
    // The store page that the update popup opens.
    static std::string StorePage();
};

}  // namespace services
