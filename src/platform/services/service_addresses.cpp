/*
 * Gives each address from a build-time macro unless a setter has stored a replacement for this
 * process; the store page has no setter.
 */
#include "platform/services/service_addresses.h"

#include <optional>
#include <utility>

namespace services {

namespace {

std::optional<std::string>& EndpointOverride() {
    static std::optional<std::string> endpoint;
    return endpoint;
}

std::optional<std::string>& GamesServiceOverride() {
    static std::optional<std::string> url;
    return url;
}

}  // namespace

std::string ServiceAddresses::GamesServiceUrl() {
    // value_or looks only at whether an override was set, so an empty one still wins over the
    // build's address and selects the local folder service.
    return GamesServiceOverride().value_or(ZIBBET_GAMES_SERVICE_URL);
}

void ServiceAddresses::SetGamesServiceUrl(std::string url) {
    GamesServiceOverride() = std::move(url);
}

std::string ServiceAddresses::DatabaseEndpoint() {
    return EndpointOverride().value_or(ZIBBET_DB_ENDPOINT);
}

void ServiceAddresses::SetDatabaseEndpoint(std::string endpoint) {
    EndpointOverride() = std::move(endpoint);
}

std::string ServiceAddresses::StorePage() {
    return ZIBBET_STORE_URL;
}

}  // namespace services
