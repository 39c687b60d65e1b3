// The three commands of zibbet-server: serve, migrate and moderate.
#pragma once

#include "server/options.h"

namespace server {

int Serve(const Options& options);
int MigrateOnly(const Options& options);
int Moderate(const Options& options);

}  // namespace server
