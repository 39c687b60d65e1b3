// The schema: numbered forward-only SQL compiled into the binary, checked by a checksum per step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage.h"

namespace server {

struct Migration {
    std::int64_t version;
    std::string_view sql;
};

const std::vector<Migration>& Migrations();

// Applies the missing steps, each in its own transaction, and returns how many it applied. Throws
// std::runtime_error when an applied step's checksum changed or the database is newer than this build.
int Migrate(Storage& storage, std::int64_t nowMs);

// The database's own random name, made by the first call on a migrated database.
std::string InstallationId(Storage& storage);

}  // namespace server
