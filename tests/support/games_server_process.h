// The real zibbet-server as a child of a test: on 127.0.0.1 with a port of its own choosing, its
// database, token key and log in a folder the test owns, stopped by its process id.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

class GamesServerProcess {
  public:
    // Starts the server and waits (at most 20 s) for the port it writes; throws std::runtime_error
    // with the server's log when it does not come up.
    explicit GamesServerProcess(std::filesystem::path folder);
    GamesServerProcess(const GamesServerProcess&) = delete;
    GamesServerProcess& operator=(const GamesServerProcess&) = delete;
    ~GamesServerProcess();

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Freezes the process: connections are still accepted by the system, and nothing is answered.
    void Pause() const;
    void Resume() const;
    // SIGTERM and wait; afterwards nothing listens on the port.
    void Stop();

  private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};
