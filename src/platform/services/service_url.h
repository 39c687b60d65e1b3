// Which games server addresses the game may talk to.
#pragma once

#include <string>

namespace services {

// Why the game will not use `url` as its games server; empty when it may. Plain http is only for a
// server on this machine: anywhere else it would carry the device's secret in the clear.
std::string ServiceUrlRefusal(const std::string& url);

}  // namespace services
