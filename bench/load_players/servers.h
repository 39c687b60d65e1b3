// Servers this run starts itself: zibbet-server processes on one database, each on its own
// loopback port, stopped by their process ids at the end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "options.h"

namespace load {

class SpawnedServers {
  public:
    // Starts `options.servers` processes on `database` and waits for each one's first answer.
    SpawnedServers(const Options& options, const std::string& database, const std::filesystem::path& folder);
    SpawnedServers(const SpawnedServers&) = delete;
    SpawnedServers& operator=(const SpawnedServers&) = delete;
    ~SpawnedServers();  // SIGTERM, then waits; says so when one did not exit 0

    const std::vector<Target>& Targets() const { return targets_; }
    const std::vector<pid_t>& Pids() const { return pids_; }

  private:
    std::vector<pid_t> pids_;
    std::vector<Target> targets_;
};

// What /proc tells of a process: user and system CPU in seconds, resident memory in bytes, open files.
double CpuSeconds(pid_t pid);
// The process's and its children's, for a database server's backends.
double TreeCpuSeconds(pid_t pid);
std::int64_t ResidentBytes(pid_t pid);
int OpenFiles(pid_t pid);

}  // namespace load
