/*
 * Refuses every address with one fixed text, without reading it.
 */
#include "platform/services/service_url.h"

namespace services {

std::string ServiceUrlRefusal(const std::string& /*url*/) {
    return "the browser build does not talk to a games server yet";
}

}  // namespace services
